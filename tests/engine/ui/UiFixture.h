#pragma once
// A fresh engine with a 720 x 1280 root canvas (one unit per pixel, origin
// of children at the screen centre) and an EventSystem, plus helpers to
// build panels and to press, move and lift a scripted finger.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

// Counts the pointer events its object hears.
class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler
{
public:
    int downs = 0, ups = 0, clicks = 0, enters = 0, exits = 0;
    void OnPointerDown(engine::PointerEventData&) override { ++downs; }
    void OnPointerUp(engine::PointerEventData&) override { ++ups; }
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
    void OnPointerEnter(engine::PointerEventData&) override { ++enters; }
    void OnPointerExit(engine::PointerEventData&) override { ++exits; }
};

class UiFixture : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Input::Reset();
        engine::Screen::SetResolution(720, 1280);
        canvas = &engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
        events = &engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }
    void TearDown() override
    {
        engine::Input::Reset();
        EngineFixture::TearDown();
    }

    // A raycast-target rectangle centred `centre` pixels from its parent's centre.
    engine::GameObject& Panel(const std::string& name, engine::Transform* parent,
                              engine::Vector2 centre, engine::Vector2 size)
    {
        engine::GameObject& go =
            engine::GameObject::Create(name, parent ? parent : &canvas->transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(centre);
        go.AddComponent<engine::Graphic>();
        return go;
    }
    engine::GameObject& Panel(const std::string& name, engine::Vector2 centre, engine::Vector2 size)
    {
        return Panel(name, nullptr, centre, size);
    }

    // Screen pixels of a point given from the screen centre.
    static engine::Vector2 At(engine::Vector2 fromCentre)
    {
        return {360 + fromCentre.x, 640 + fromCentre.y};
    }

    void Tap(engine::Vector2 fromCentre)
    {
        engine::ScriptedInput::TouchDown(At(fromCentre));
        Frames(1);
        engine::ScriptedInput::TouchUp();
        Frames(2);
    }
    void Down(engine::Vector2 fromCentre)
    {
        engine::ScriptedInput::TouchDown(At(fromCentre));
        Frames(1);
    }
    void Move(engine::Vector2 fromCentre)
    {
        engine::ScriptedInput::TouchMove(At(fromCentre));
        Frames(1);
    }
    void Up()
    {
        engine::ScriptedInput::TouchUp();
        Frames(1);
    }

    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};
