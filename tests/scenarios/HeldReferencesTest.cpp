// What one object keeps of another reads null once the other is gone, in the
// real game scene, headless: the cat destroyed in the middle of a frame of
// its flight (the camera's follow, the slingshot, the tutorial's finger keep
// it), its skin destroyed under it (the cat keeps the skin's collider, body
// and animator), a shop tile outliving what its clean-up lets go of, the
// diamond counter destroyed under a reward's shower, and the scene reloaded under
// the objects that live across loads (the achievements' counter label, the screens' controller, the
// mixer's source groups, the tutorial's overlay). Run under the address sanitizer too: a read of a
// freed object fails there even where it happens to work here.
#include <gtest/gtest.h>

#include <vector>

#include "AimSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/MainMixerController.h"
#include "game/camera/CameraScript.h"
#include "game/gameplay/CatAnimator.h"
#include "game/gameplay/CatBody.h"
#include "game/meta/DragHandler.h"
#include "game/meta/ResetStateOnScroll.h"
#include "game/meta/RewardDiamondsController.h"
#include "game/services/PurrflyAchievementsScript.h"
#include "game/tutorial/TutorialHand.h"
#include "game/tutorial/TutorialShaderScript.h"
#include "game/ui/ButtonAnimController.h"
#include "game/ui/GUIController.h"
#include "game/ui/MainMenuController.h"

namespace
{

using aimtest::AimScene;
using engine::Vector2;

// Destroys its target once, from inside the frame's updates: the other
// components of that frame still run with the target there, the next frame
// without it.
class DestroyInFrame : public engine::Component
{
public:
    engine::Handle<engine::GameObject> target;
    int updatesBefore = 0;

    void Update() override
    {
        if (updatesBefore-- == 0)
            if (engine::GameObject* object = target.Get())
                engine::Destroy(*object);
    }
};

class HeldReferences : public AimScene
{
protected:
    // A medium pull up-right, released: the cat flies to the next pole.
    void Launch()
    {
        const Vector2 down{420.0f, 700.0f};
        harness_->Down(down);
        harness_->Step(1);
        harness_->Move(down + Vector2{25.0f, 25.0f});
        harness_->Step(12);
        harness_->Up();
        ASSERT_TRUE(harness_->RunUntil([this] { return !Cat().CanJump(); }, 1.0f));
    }
    // Destroys `target` in the middle of the frame after the next.
    void DestroyMidFrame(engine::GameObject& target)
    {
        auto& destroyer = engine::GameObject::Create("Destroyer").AddComponent<DestroyInFrame>();
        destroyer.target = &target;
        destroyer.updatesBefore = 1;
    }
    static game::TutorialHand* Hand() { return engine::FindObjectOfType<game::TutorialHand>(true); }
};

TEST_F(HeldReferences, TheCatDestroyedInFlightLeavesTheCameraSlingshotAndFingerWithNone)
{
    StartRun();
    game::Slingshot& sling = Sling();
    ASSERT_NE(Hand(), nullptr);
    const engine::Handle<game::TutorialHand> hand(Hand());
    ASSERT_EQ(hand->slingshot.Get(), &sling);
    const engine::Handle<game::CameraScript> camera(game::GameManager::CameraScript());
    ASSERT_TRUE(camera);
    Launch();
    // The camera's follow runs over the next frames, holding the cat.
    Cat().SetFollowVertically(true);
    harness_->Step(2);
    DestroyMidFrame(Cat().gameObject());
    harness_->RunSeconds(2.0f);

    EXPECT_EQ(game::GameManager::Cat(), nullptr);
    EXPECT_EQ(sling.cat.Get(), nullptr);
    EXPECT_EQ(sling.catRigidbody.Get(), nullptr);
    ASSERT_TRUE(hand);
    // The finger asks the game manager for the cat each frame: none, no finger.
    EXPECT_FALSE(hand->pose().visible);
    EXPECT_TRUE(camera) << "the camera outlives the cat it followed";
}

TEST_F(HeldReferences, TheSkinDestroyedUnderTheCatLeavesItsColliderBodyAndAnimatorNull)
{
    StartRun();
    engine::GameObject& skin = Cat().transform().GetChild(0)->gameObject();
    ASSERT_EQ(&Cat().CatCollider()->gameObject(), &skin);
    ASSERT_TRUE(Cat().catBody);
    ASSERT_TRUE(Cat().Animator()->animator);
    DestroyMidFrame(skin);
    harness_->Step(3);

    EXPECT_EQ(Cat().CatCollider(), nullptr);
    EXPECT_EQ(Cat().catBody.Get(), nullptr);
    EXPECT_EQ(Cat().Animator()->animator.Get(), nullptr);
    // The aim and the jump go on reading them.
    Launch();
    harness_->RunSeconds(1.5f);
}

TEST_F(HeldReferences, AShopTileOutlivingTheScrollViewsDragAndItsButtonLetsGoOfNeither)
{
    ASSERT_TRUE(harness_->RunUntil([] { return game::Harness::FindActive("SkinsButton"); }, 3.0f));
    harness_->RunSeconds(0.6f);
    std::string error;
    ASSERT_TRUE(harness_->Tap("SkinsButton", &error)) << error;
    harness_->RunSeconds(1.0f);  // the tiles have started: each listens to the view's drag
    engine::GameObject* view = game::Harness::FindActive(game::ResetStateOnScroll::ScrollViewName);
    ASSERT_NE(view, nullptr);
    auto* tile = view->GetComponentInChildren<game::ResetStateOnScroll>();
    ASSERT_NE(tile, nullptr);
    auto* feel = tile->GetComponent<game::ButtonAnimController>();
    ASSERT_NE(feel, nullptr);
    ASSERT_TRUE(feel->toggle);

    // The drag and the tile's toggle go first, the tile after them: its
    // clean-up reaches for both.
    engine::Destroy(*view->GetComponent<game::DragHandler>());
    engine::Destroy(*feel->toggle.Get());
    harness_->Step(1);
    EXPECT_FALSE(feel->toggle);
    const engine::Handle<engine::GameObject> tileObject = tile->gameObject();
    engine::Destroy(tile->gameObject());
    harness_->Step(2);
    EXPECT_FALSE(tileObject);
}

TEST_F(HeldReferences, TheDiamondCounterDestroyedUnderARewardShowerLeavesTheShowerToFinish)
{
    ASSERT_TRUE(harness_->RunUntil([] { return game::Harness::FindActive("PlayButton"); }, 3.0f));
    auto* shower = engine::FindObjectOfType<game::RewardDiamondsController>(true);
    ASSERT_NE(shower, nullptr);
    ASSERT_TRUE(shower->Target);
    ASSERT_TRUE(shower->GemShopAnim);
    shower->TriggerDiamonds(30);
    harness_->Step(5);
    ASSERT_TRUE(shower->showerRunning());
    // The counter the images fly to, and its animator, go mid-flight.
    DestroyMidFrame(shower->GemShopAnim->gameObject());
    harness_->RunSeconds(3.0f);

    EXPECT_FALSE(shower->GemShopAnim);
    EXPECT_FALSE(shower->showerRunning()) << "every image landed and the shower ended";
}

TEST_F(HeldReferences, AReloadLeavesNothingOfTheOldSceneInWhatLivesAcrossLoads)
{
    auto* achievements = game::PurrflyAchievementsScript::Instance();
    ASSERT_NE(achievements, nullptr);
    const engine::Handle<engine::Text> oldLabel = achievements->unlockedAchiCountText;
    ASSERT_TRUE(oldLabel);
    const engine::Handle<game::GUIController> oldGui(game::GameManager::GUIController());
    ASSERT_TRUE(oldGui);
    const engine::Handle<engine::GameObject> oldMenu = oldGui->MainMenu->gameObject();
    const std::vector<engine::Handle<engine::AudioSource>> oldSources =
        game::MainMixerController::CatSounds.Source;
    ASSERT_FALSE(oldSources.empty());
    const engine::Handle<game::TutorialShaderScript> oldSpotlight =
        game::TutorialShaderScript::tutorialShaderScriptStatic;
    ASSERT_TRUE(oldSpotlight);

    engine::SceneManager::LoadScene("GameScene");
    harness_->Step(3);
    ASSERT_TRUE(harness_->ok());

    EXPECT_FALSE(oldLabel);
    EXPECT_FALSE(oldGui);
    EXPECT_FALSE(oldMenu);
    for (const auto& source : oldSources) EXPECT_FALSE(source);
    EXPECT_FALSE(oldSpotlight);
    EXPECT_TRUE(game::TutorialShaderScript::tutorialShaderScriptStatic) << "the new overlay's";
    // The live script took the new scene's label and shows its count there.
    ASSERT_EQ(game::PurrflyAchievementsScript::Instance(), achievements);
    engine::Text* label = achievements->unlockedAchiCountText.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), achievements->counterText());
    // The groups were made again on the new scene's camera, and play there.
    ASSERT_EQ(game::MainMixerController::CatSounds.Source.size(), oldSources.size());
    game::MainMixerController::Play(game::MainMixerController::SoundBank()->ButtonClick,
                                    game::MainMixerController::CatSounds, 1.0f);
    engine::AudioSource* played = game::MainMixerController::CatSounds.Source[0].Get();
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->isPlaying());
    EXPECT_EQ(played->gameObject().scene(), engine::Camera::main()->gameObject().scene());
}

}  // namespace
