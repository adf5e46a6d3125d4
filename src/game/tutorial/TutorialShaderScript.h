#pragma once
// The tutorial's spotlight: a dark overlay with a round pulsing hole that
// leads a new player from the daily reward to the skins button, over the
// skins list onto the buy button and the preview. A state machine; each
// frame it writes the hole's centre, radius and the opacity to the overlay's
// material ("_myVec", "_aspRatio", "_alpha"). The menu, the skins shop and the
// panel controller change the state from outside.
//
// Kept across a killed process: the saved "ShowTutorial" only. It is cleared
// in BUY and PREVIEW and by a back move; before that a new start replays the
// whole tutorial, the guided run included, so the player always has a way on.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine
{
class Canvas;
class GameObject;
class Image;
class Material;
class Text;
}  // namespace engine

namespace game
{

class CharacterSelect;
class MainMenuController;

class TutorialShaderScript : public engine::Component
{
public:
    enum class TUTORIAL_STATE : int
    {
        REWARD = 0,
        TRANSITION_REWARD_STORE = 1,
        STORE = 2,
        TRANSITION_STORE_STORE_BIG = 3,
        STORE_BIG = 4,
        STORE_BIG_BUY = 5,
        PREVIEW = 6,
        BUY = 7,
        DISMISS_BY_FADE = 8,
        NOTHING = 9
    };

    static constexpr float Opacity = 0.84f;
    static constexpr float PulseRadius = 0.03f;
    static constexpr float PulseAmplitude = 0.01f;
    static constexpr float PulseStep = 0.1f;
    static constexpr float ListRadius = 0.35f;
    static constexpr float BuyRadius = 0.05f;
    static constexpr float PreviewRadius = 0.25f;
    static constexpr float FadeSpeed = 1.25f;
    static constexpr float SelectAfterSeconds = 1.5f;
    // Room between the hole's edge and its caption, in canvas units.
    static constexpr float CaptionGap = 60.0f;

    engine::Handle<engine::GameObject> dailyRewardImage;
    engine::Handle<engine::GameObject> storeImage;
    engine::Handle<engine::GameObject> skinsScrollView;
    engine::Handle<engine::GameObject> buyGuzik;
    engine::Handle<engine::GameObject> previewObject;
    // The tile the tutorial selects for the first purchase.
    engine::Handle<CharacterSelect> secondCharacter;
    // The overlay's own picture, whose material draws the hole.
    engine::Handle<engine::Image> image;
    // What to do at the hole, on a strip that is a child of the layer.
    engine::Handle<engine::Text> caption;
    engine::Handle<engine::Canvas> canvas;
    // Told when the reward step is skipped, so its skins button leads on.
    engine::Handle<MainMenuController> menu;

    TUTORIAL_STATE state = TUTORIAL_STATE::REWARD;
    float sizeOscillator = 0.0f;
    int reward_store_steps = 20;
    int reward_store_steps_counter = 0;
    int store_store_steps = 40;
    int store_store_steps_counter = 0;
    float store_big_buy_steps = 0.66f;
    float store_big_buy_counter = 0.0f;
    float firstRadius = 0.0f;
    bool firstRadiusSet = false;
    engine::Vector2 initialStoreImageWorldPos{};
    engine::Vector3 initialSkinsScrollViewWorldPos{};
    engine::Vector2 initialBuyScreenPos{};
    engine::Vector2 screenPoint{};
    float radius = 0.0f;
    float currentAlpha = Opacity;
    float dismissFade = 0.0f;

    // The one overlay, set when it starts; a static, so a handle: a reload
    // takes the overlay it was set to.
    static inline engine::Handle<TutorialShaderScript> tutorialShaderScriptStatic;
    // The next press of the buy button is the tutorial purchase.
    static inline bool can = false;
    // The fade's progress; 0 starts a fade from full opacity.
    static inline float valEnlarge = 0.0f;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // The timed move from the skins button over the list onto the buy button.
    engine::Routine switchStateToBigStore();
    // Starts a fade from full opacity where the spotlight is.
    void DismissByFade();
    // Shown by the camera at least once: the guided run is over.
    bool WasShown() const { return shown_; }
    // A run starts while the tour is not over (its preview tapped before the
    // guided purchase): the tutorial ends here, and the run is an ordinary one.
    void EndForRun();
    // The overlay's opacity as last drawn.
    float DrawnAlpha() const { return drawnAlpha_; }
    bool OverlayVisible() const;

    // The tutorial's reward was paid in an earlier process of this same
    // tutorial (killed before the purchase): the spotlight starts at the skins.
    static bool RewardAlreadyCollected();

    // A point's normalised position: screen pixels over the screen width on both axes.
    static engine::Vector2 Normalised(const engine::GameObject& object);
    static float Pulse(float phase);
    static const char* StateName(TUTORIAL_STATE s);

private:
    void PointAt(engine::Vector2 centre, float r, float alpha);
    void Pulsing(const engine::Handle<engine::GameObject>& target);
    void MoveRewardToStore();
    void MoveStoreToList();
    void MoveListToBuy();
    void OnBuy();
    void OnPreview();
    void Fade();
    void Hide();
    void FinishTutorialSave();
    float Aspect() const;
    void PlaceCaption();
    static const char* CaptionTerm(TUTORIAL_STATE s);

    std::shared_ptr<engine::Material> material_;
    float drawnAlpha_ = 0.0f;
    bool started_ = false;
    bool shown_ = false;
    const char* captionTerm_ = nullptr;
};

}  // namespace game
