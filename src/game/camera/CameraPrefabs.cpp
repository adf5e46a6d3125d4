#include "game/camera/CameraPrefabs.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/BackgroundElement.h"
#include "game/camera/CameraScript.h"
#include "game/camera/House.h"
#include "game/camera/Parallax.h"
#include "game/core/SharedData.h"
#include "game/core/TemplatesContainer.h"
#include "game/scene/SceneRefs.h"
#include "game/scene/SceneTuning.h"
#include "game/scene/SceneWiring.h"
#include "game/ui/EnebleProperPosterPic.h"
#include "game/world/Spawner.h"

namespace game
{

namespace
{
using engine::GameObject;

// Back to front inside the "Background" sorting layer.
constexpr int SkyOrder = -100;
constexpr int FarOrder = -50;
constexpr int MiddleOrder = -40;
constexpr int NearOrder = -30;
constexpr int HouseOrder = -20;
constexpr int FenceOrder = -10;

engine::SpriteRenderer& AddSprite(GameObject& object, const std::string& sprite, int order,
                                  const char* layer = "Background")
{
    auto& r = object.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::SpriteLibrary::Instance().Get(sprite));
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    return r;
}

// A strip piece: the piece object with its sprite on its first child, as
// the strip measures its width from there.
template <typename Marker>
engine::Prefab PiecePrefab(const std::string& sprite, int order)
{
    return engine::Prefab(sprite,
                          [sprite, order](GameObject& root)
                          {
                              root.AddComponent<Marker>();
                              AddSprite(GameObject::Create("Sprite", &root.transform()), sprite,
                                        order);
                          });
}

// A poster on the house's wall, one of its optional extras: the cat chosen in
// the skins shop in its middle. The picture sits on a node scaled to the
// poster, so the picture's own scale stays the poster component's.
GameObject* MakePoster(GameObject& house, const std::string& sprite)
{
    auto& library = engine::SpriteLibrary::Instance();
    if (!library.Contains(sprite))
        return nullptr;
    GameObject& poster = GameObject::Create("Poster", &house.transform());
    const auto frame = library.Get(sprite);
    poster.transform().SetLocalPosition(frame ? engine::Vector3(frame->offset())
                                              : engine::Vector3{});
    AddSprite(poster, sprite, HouseOrder + 1);
    GameObject& fit = GameObject::Create("Picture", &poster.transform());
    fit.transform().SetLocalPosition({0.0f, -0.17f, 0.0f});
    fit.transform().SetLocalScale({0.36f, 0.36f, 1.0f});
    GameObject& pic = GameObject::Create("CatPic", &fit.transform());
    auto& renderer =
        AddSprite(pic, std::string(SharedData::DefaultCharacter) + "_preview", HouseOrder + 2);
    poster.AddComponent<EnebleProperPosterPic>().catPic = &renderer;
    poster.SetActive(false);
    return &poster;
}

engine::Prefab HousePrefab(int n)
{
    char name[sizeof "house_-2147483648"];  // room for any int
    std::snprintf(name, sizeof name, "house_%02d", n);
    const std::string house = name;
    return engine::Prefab(
        house,
        [house](GameObject& root)
        {
            AddSprite(root, house, HouseOrder);
            auto& component = root.AddComponent<House>();
            for (int k = 1; k <= 3; ++k)
            {
                const std::string extra = house + "_extra_" + std::to_string(k);
                if (!engine::SpriteLibrary::Instance().Contains(extra))
                    break;
                auto sprite = engine::SpriteLibrary::Instance().Get(extra);
                GameObject& body = GameObject::Create(extra, &root.transform());
                body.transform().SetLocalPosition(sprite ? engine::Vector3(sprite->offset())
                                                         : engine::Vector3{});
                AddSprite(body, extra, HouseOrder + 1);
                body.SetActive(false);
                component.bodies.push_back(&body);
            }
            if (GameObject* poster = MakePoster(root, house + "_poster"))
                component.bodies.push_back(poster);
        });
}

void FillTemplates(TemplatesContainer& templates)
{
    templates.fence = PiecePrefab<Fence>("fence", FenceOrder);
    templates.nearBackground = PiecePrefab<NearBackground>("bg_near", NearOrder);
    templates.middleBackground = PiecePrefab<MiddleBackground>("bg_middle", MiddleOrder);
    templates.farBackground = PiecePrefab<FarBackground>("bg_far", FarOrder);
    templates.houses.clear();
    for (int n = 1; n <= 5; ++n) templates.houses.push_back(HousePrefab(n));
}

GameObject& Layer(GameObject& root, const char* name, const engine::Prefab& piece, float y)
{
    GameObject& parent = GameObject::Create(name, &root.transform());
    GameObject& first = engine::Instantiate(piece, &parent.transform());
    first.transform().SetLocalPosition({0.0f, y, 0.0f});
    return parent;
}

void BuildParallax(SceneRefs& refs, TemplatesContainer& templates)
{
    GameObject& root = GameObject::Create("ParallaxObjects");
    refs.parallax = &root;
    auto& parallax = root.AddComponent<Parallax>();
    // The layers move with the camera at start (the spawner shifts both), so
    // they are laid out against the view the scene starts with.
    const float bottom = (refs.mainCamera ? refs.mainCamera->transform().position().y : 0.0f) -
                         SceneTuning::CameraOrthographicSize;
    parallax.FarBackgrounds =
        &Layer(root, "FarBackgrounds", templates.farBackground, bottom + CameraTuning::FarFoot);
    parallax.MiddleBackgrounds = &Layer(root, "MiddleBackgrounds", templates.middleBackground,
                                        bottom + CameraTuning::MiddleFoot);
    parallax.NearBackgrounds =
        &Layer(root, "NearBackgrounds", templates.nearBackground, bottom + CameraTuning::NearFoot);
    parallax.Houses = &Layer(root, "Houses", templates.houses[0], bottom + CameraTuning::HouseFoot);
    parallax.Fences = &Layer(root, "Fences", templates.fence, bottom + CameraTuning::FenceFoot);
    auto* spawner = refs.world ? refs.world->GetComponent<Spawner>() : nullptr;
    if (WIRING_NEED(spawner))
        spawner->ParallaxObjects = &root;
}

// The menu's view is the one every run's end pans back to: one view width
// left of the gameplay framing (the cat a quarter of the width from the left
// edge). The scene starts there too, so the cat and its pole stand off to
// the right, never behind the menu's buttons, and every pan between menu
// and run is one view width, the menu sliding in step with it.
void PlaceAtMenuFraming(engine::Camera& camera, const GameObject& cat)
{
    const float width = 2.0f * camera.orthographicSize() * camera.aspect();
    engine::Vector3 p = camera.transform().position();
    p.x = cat.transform().position().x + width * 0.25f - width;
    camera.transform().SetPosition(p);
}

engine::Camera& EnsureCamera(GameObject& cameraObject)
{
    auto* camera = cameraObject.GetComponent<engine::Camera>();
    if (!camera)
        camera = &cameraObject.AddComponent<engine::Camera>();
    camera->SetOrthographicSize(SceneTuning::CameraOrthographicSize);
    cameraObject.SetTag("MainCamera");
    return *camera;
}
}  // namespace

void BuildCamera(SceneRefs& refs)
{
    if (!WIRING_NEED(refs.mainCamera))
        return;
    GameObject& cameraObject = *refs.mainCamera;
    engine::Camera& camera = EnsureCamera(cameraObject);
    if (WIRING_NEED(refs.cat))
        PlaceAtMenuFraming(camera, *refs.cat);
    AddSprite(GameObject::Create("Sky", &cameraObject.transform()), "bg_sky", SkyOrder);
    auto& script = cameraObject.AddComponent<CameraScript>();
    GameObject& flash = GameObject::Create("Flash", &cameraObject.transform());
    engine::SpriteRenderer& flashRenderer = AddSprite(flash, "failure_flash", 100, "Foreground");
    // A whole screen of pixels, first shown the moment a run is lost: read
    // while the menu is up, not in that frame.
    engine::SpriteLibrary::Instance().ReadAhead("failure_flash");
    flashRenderer.SetEnabled(false);
    script.flashRenderer = &flashRenderer;
    script.LooseArea = refs.loseArea;
    WIRING_NEED(script.LooseArea);
    auto* templates =
        refs.managerObject ? refs.managerObject->GetComponent<TemplatesContainer>() : nullptr;
    if (WIRING_NEED(templates))
    {
        FillTemplates(*templates);
        BuildParallax(refs, *templates);
    }
}

}  // namespace game
