#include "game/tutorial/TutorialPrefabs.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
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

constexpr engine::Vector2 CaptionSize{660.0f, 92.0f};
// As the reward's flying diamonds: in front of every panel and the layer.
constexpr int AboveTheLayerOrder = 500;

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

// A line of text on a dark strip, drawn over the game or the spotlight's layer.
engine::Text& Caption(GameObject& parent, const std::string& name, const std::string& text,
                      engine::Vector2 position)
{
    engine::Image& strip = UiKit::Flat(parent, name, {0.08f, 0.05f, 0.12f, 0.72f});
    strip.SetRaycastTarget(false);
    UiKit::Place(strip.gameObject(), UiKit::Top, position, CaptionSize);
    engine::Text& line = UiKit::Label(strip.gameObject(), "Text", text, 36, UiKit::Cream);
    // Inside its strip in every language: a longer line is set smaller.
    line.SetBestFit(true);
    line.SetMaxSize(36);
    line.SetMinSize(22);
    UiKit::Place(line.gameObject(), UiKit::Centre, {}, CaptionSize - engine::Vector2{30.0f, 12.0f});
    return line;
}

GameObject& BuildHand(SceneRefs& refs, Slingshot* slingshot)
{
    GameObject& object = UiKit::Node("TutorialObject", *refs.canvas);
    UiKit::Fill(object);
    engine::Text& caption =
        Caption(object, "TutorialCaption", engine::Localization::Get("Tutorial/DragToAim"),
                {0.0f, -360.0f});
    // Hidden until the hand first shows: not over the consent question.
    GameObject& captionStrip = caption.transform().parent()->gameObject();
    captionStrip.SetActive(false);
    engine::Image& finger = UiKit::Sprite(object, "TutorialHand", "tutorial_hand");
    finger.SetRaycastTarget(false);
    finger.SetPreserveAspect(true);
    UiKit::Place(finger.gameObject(), {0.0f, 0.0f}, {0.0f, 0.0f}, {150.0f, 190.0f})
        .SetPivot(TutorialHand::Fingertip);
    auto& hand = finger.gameObject().AddComponent<TutorialHand>();
    hand.canvas = refs.canvas->GetComponent<engine::Canvas>();
    WIRING_NEED(hand.canvas);
    hand.caption = &captionStrip;
    if (WIRING_NEED(slingshot))
    {
        hand.slingshot = slingshot;
        slingshot->tutHand = &hand;
        slingshot->tutorialObject = &object;
    }
    object.SetActive(false);
    return object;
}

// The reward's gain is read while the spotlight's layer is up: drawn above it,
// with the diamonds that fly to the counter.
void GainAboveTheLayer(SceneRefs& refs)
{
    GameObject* gain = FindUnder(*refs.canvas, "RewardGainText");
    if (!WIRING_NEED(gain))
        return;
    auto& canvas = gain->AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(AboveTheLayerOrder);
}

void BuildSpotlight(SceneRefs& refs)
{
    GameObject& overlay = UiKit::Node("TutorialMask", *refs.canvas);
    UiKit::Backdrop(overlay);
    auto& image = overlay.AddComponent<engine::Image>();
    // Taps go through to the buttons; the menu and the shop decide what a tap does.
    image.SetRaycastTarget(false);
    image.SetMaterial(std::make_shared<engine::Material>("Spotlight"));
    auto& spotlight = overlay.AddComponent<TutorialShaderScript>();
    spotlight.image = &image;
    // A child of the layer: drawn after it, above the dark.
    spotlight.caption = &Caption(overlay, "SpotlightCaption", "", {});
    spotlight.caption->transform().parent()->gameObject().SetActive(false);
    spotlight.dailyRewardImage = FindUnder(*refs.canvas, "RewardButton");
    spotlight.storeImage = FindUnder(*refs.canvas, "SkinsButton");
    WIRING_NEED(spotlight.dailyRewardImage);
    WIRING_NEED(spotlight.storeImage);
    auto* menu = ComponentUnder<MainMenuController>(*refs.canvas);
    if (WIRING_NEED(menu))
    {
        menu->tutShaderScript = &spotlight;
        spotlight.menu = menu;
    }
    spotlight.canvas = refs.canvas->GetComponent<engine::Canvas>();
    WIRING_NEED(spotlight.canvas);
    auto* shop = ComponentUnder<SkinsController>(*refs.canvas);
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
    GainAboveTheLayer(refs);
    GameObject& object = GameObject::Create("TutorialController");
    object.AddComponent<TutorialController>().tutorialObject = &handObject;
}

}  // namespace game
