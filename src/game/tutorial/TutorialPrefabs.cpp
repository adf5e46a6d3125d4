/*
 * Builds the tutorial's objects into a scene whose canvas already holds the menu and the shop, and
 * connects them both ways. The hand gets the cat and canvas while the slingshot gets the hand's
 * point; the spotlight gets the buttons and shop parts it needs while the menu, shop and camera
 * get the spotlight or its overlay. The searches look at what exists at that moment, so
 * BuildTutorial has to run after those screens are built.
 */
#include "game/tutorial/TutorialPrefabs.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/camera/CameraScript.h"
#include "game/gameplay/Slingshot.h"
#include "game/meta/CharacterPreview.h"
#include "game/meta/CharacterSelect.h"
#include "game/meta/SkinsController.h"
#include "game/scene/SceneRefs.h"
#include "game/scene/SceneWiring.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialHand.h"
#include "game/tutorial/TutorialShaderScript.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/UiKit.h"

namespace game
{
namespace
{
using engine::GameObject;

// Searched under this scene's own objects: a scene being replaced by a
// reload still holds objects of the same names.
GameObject* FindUnder(GameObject& root, const std::string& name)
{
    if (root.name() == name)
        return &root;
    // Depth first, in child order: with two objects of one name, the first one met wins.
    for (engine::Transform* child : root.transform().children())
        if (GameObject* found = FindUnder(child->gameObject(), name))
            return found;
    return nullptr;
}

// Finds the first T on root itself or below it, in the same order as FindUnder, or null.
template <typename T>
T* ComponentUnder(GameObject& root)
{
    if (T* own = root.GetComponent<T>())
        return own;
    for (engine::Transform* child : root.transform().children())
        if (T* found = ComponentUnder<T>(child->gameObject()))
            return found;
    return nullptr;
}

// The second skin is the first purchase: a new player can always pay it.
CharacterSelect* SecondTile(const SkinsController& shop)
{
    if (!shop.scrollView || !shop.scrollView->content())
        return nullptr;
    int seen = 0;
    for (engine::Transform* grid : shop.scrollView->content()->transform().children())
        for (engine::Transform* tile : grid->children())
            if (auto* c = tile->gameObject().GetComponent<CharacterSelect>(); c && ++seen == 2)
                return c;
    return nullptr;
}

GameObject& BuildHand(SceneRefs& refs, Slingshot* slingshot)
{
    GameObject& object = UiKit::Node("TutorialObject", *refs.canvas);
    UiKit::Fill(object);
    // The logical point whose local position is the demonstration's pull.
    GameObject& root = GameObject::Create("TutorialHandRoot");
    GameObject& point = GameObject::Create("tutHand", &root.transform());
    engine::Image& finger = UiKit::Sprite(object, "TutorialHand", "tutorial_hand");
    finger.SetRaycastTarget(false);
    finger.SetPreserveAspect(true);
    UiKit::Place(finger.gameObject(), {0.0f, 0.0f}, {0.0f, 0.0f}, {150.0f, 190.0f});
    auto& hand = finger.gameObject().AddComponent<TutorialHand>();
    hand.tutHand = &point;
    hand.cat = refs.cat;
    WIRING_NEED(hand.cat);
    hand.canvas = refs.canvas->GetComponent<engine::Canvas>();
    WIRING_NEED(hand.canvas);
    if (WIRING_NEED(slingshot))
    {
        slingshot->tutHand = &point;
        slingshot->tutorialObject = &object;
    }
    object.SetActive(false);
    return object;
}

void BuildSpotlight(SceneRefs& refs)
{
    GameObject& overlay = UiKit::Node("TutorialMask", *refs.canvas);
    UiKit::Fill(overlay);
    auto& image = overlay.AddComponent<engine::Image>();
    // Taps go through to the buttons; the menu and the shop decide what a tap does.
    image.SetRaycastTarget(false);
    image.SetMaterial(std::make_shared<engine::Material>("Spotlight"));
    auto& spotlight = overlay.AddComponent<TutorialShaderScript>();
    spotlight.image = &image;
    spotlight.dailyRewardImage = FindUnder(*refs.canvas, "RewardButton");
    spotlight.storeImage = FindUnder(*refs.canvas, "SkinsButton");
    WIRING_NEED(spotlight.dailyRewardImage);
    WIRING_NEED(spotlight.storeImage);
    auto* menu = ComponentUnder<MainMenuController>(*refs.canvas);
    if (WIRING_NEED(menu))
        menu->tutShaderScript = &spotlight;
    auto* shop = ComponentUnder<SkinsController>(*refs.canvas);
    // The checks run left to right and stop at the first null, so the scroll view and the preview
    // can be dereferenced inside the block. The buy button is only stored there, so it is checked
    // afterwards.
    if (WIRING_NEED(shop) && WIRING_NEED(shop->scrollView) && WIRING_NEED(shop->CharacterPreview))
    {
        shop->tutorialShaderScript = &spotlight;
        spotlight.skinsScrollView = &shop->scrollView->gameObject();
        spotlight.buyGuzik = shop->buyButtonObject;
        spotlight.previewObject = &shop->CharacterPreview->gameObject();
        spotlight.secondCharacter = SecondTile(*shop);
        WIRING_NEED(spotlight.buyGuzik);
        WIRING_NEED(spotlight.secondCharacter);
    }
    auto* camera = refs.mainCamera->GetComponent<CameraScript>();
    if (WIRING_NEED(camera))
        camera->theMask = &overlay;
}
}  // namespace

void BuildTutorial(SceneRefs& refs)
{
    if (!WIRING_NEED(refs.canvas))
        return;
    Slingshot* slingshot = refs.slingshot ? refs.slingshot->GetComponent<Slingshot>() : nullptr;
    GameObject& handObject = BuildHand(refs, slingshot);
    BuildSpotlight(refs);
    GameObject& object = GameObject::Create("TutorialController");
    object.AddComponent<TutorialController>().tutorialObject = &handObject;
}

}  // namespace game
