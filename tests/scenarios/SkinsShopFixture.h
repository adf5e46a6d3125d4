/*
 * Writes a save directory, starts a headless harness on it and drives the shop through named taps.
 * Open prepares the data before Start builds the harness, while Restart builds a new harness on
 * the same directory. Steps wait for a panel and its button, then run on so slides finish before a
 * test reads state. Tests look at the result through the screens dump, the live scene objects and
 * the recorder shared by successive harnesses.
 */
#pragma once
// The skins shop in the real game scene, headless: a player past the
// tutorial with a chosen balance (and any saved data a test adds), the shop
// opened from the menu's skins button, analytics recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ScreensRealScene.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/gameplay/Cat.h"
#include "game/meta/CharacterSelect.h"
#include "game/meta/SkinsController.h"
#include "game/scene/Harness.h"
#include "game/services/ServiceClients.h"
#include "game/ui/ScreensDump.h"
#include "platform/RecordingAnalytics.h"

namespace skins_test
{

class SkinsShopScene : public ::testing::Test
{
protected:
    // `saved` writes more saved data before the game starts.
    void Open(int diamonds, const std::function<void()>& saved = {})
    {
        // The counter gives each Open in a test its own name: the first ends in 1, the second in
        // 2.
        dir_ = screens_real::FreshDir("skins-" + testsupport::CurrentTestName() +
                                      std::to_string(++opened_));
        screens_real::SavePastTutorial(dir_, diamonds);
        if (saved)
        {
            // The callback needs the prefs open on this directory, and they are closed again
            // before the harness starts on the same data.
            ASSERT_TRUE(engine::PlayerPrefs::Open(dir_.string()));
            saved();
            engine::PlayerPrefs::Close();
        }
        Start();
    }
    // The same saved data in a new process.
    void Restart()
    {
        // The recorder is not cleared here, so events from before the restart stay in analytics_.
        game::ServiceClients::analytics = nullptr;
        harness_.reset();
        Start();
    }
    void TearDown() override
    {
        // Unhooked before the harness goes, so nothing sent during its teardown is recorded.
        game::ServiceClients::analytics = nullptr;
        harness_.reset();
        std::filesystem::remove_all(dir_);
    }

    void OpenShop()
    {
        Tap("SkinsButton");
        // The panel name alone is not enough: the button the next step taps must be active too.
        ASSERT_TRUE(harness_->RunUntil(
            [] { return Panel() == "Skins_panel" && game::Harness::FindActive("back_button"); },
            3.0f));
        harness_->RunSeconds(0.5f);  // the slide
    }
    void Back()
    {
        Tap("back_button");
        ASSERT_TRUE(harness_->RunUntil(
            [] { return Panel() == "Main_menu_panel" && game::Harness::FindActive("PlayButton"); },
            3.0f));
        harness_->RunSeconds(0.5f);
    }
    void Tap(const std::string& name)
    {
        std::string error;
        ASSERT_TRUE(harness_->Tap(name, &error)) << error;
        harness_->RunSeconds(0.35f);  // page turns and picture swaps end
    }

    static std::string Panel() { return game::DumpScreens()["activePanel"]; }
    // Dumped anew on each call, so a kept copy does not follow later taps.
    nlohmann::json Skins() const { return harness_->Dump()["skins"]; }
    static game::SkinsController& Shop()
    {
        return *engine::FindObjectOfType<game::SkinsController>(true);
    }
    static game::CharacterSelect& Tile(const std::string& character)
    {
        for (const engine::Handle<game::CharacterSelect>& t : Shop().characterSelects)
            if (t->CharacterName() == character)
                return *t;
        // A non-void function cannot use ASSERT, so the failure is recorded and the first tile
        // returned; the list must not be empty.
        ADD_FAILURE() << "no tile " << character;
        return *Shop().characterSelects.front();
    }
    // The skin the cat wears now, by its template's name.
    static std::string CatSkin()
    {
        engine::Transform& cat = game::GameManager::Cat()->transform();
        // A destroyed skin can still be among the children, so the first live one counts; with
        // none the name is empty.
        for (int i = 0; i < cat.childCount(); ++i)
            if (!cat.GetChild(i)->gameObject().isDestroyed())
                return cat.GetChild(i)->gameObject().name();
        return "";
    }
    static engine::Vector2 ScrollViewCentre()
    {
        return engine::GameObject::Find("Scroll View")
            ->GetComponent<engine::RectTransform>()
            ->screenRect()
            .center();
    }

    std::filesystem::path dir_;
    std::unique_ptr<game::Harness> harness_;
    platform::RecordingAnalytics analytics_;

private:
    void Start()
    {
        game::HarnessOptions options;
        options.dataDir = dir_.string();
        harness_ = std::make_unique<game::Harness>(options);
        ASSERT_TRUE(harness_->ok());
        // Hooked up after construction, so events sent while the harness is being built are not
        // recorded.
        game::ServiceClients::analytics = &analytics_;
        ASSERT_TRUE(harness_->RunUntil(
            [] { return game::Harness::FindActive("SkinsButton") != nullptr; }, 3.0f));
        harness_->RunSeconds(0.6f);  // the menu's slide-in
    }
    int opened_ = 0;
};

}  // namespace skins_test
