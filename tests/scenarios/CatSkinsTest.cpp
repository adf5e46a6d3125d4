// The cat's scene data in the real game scene: every skin template carries
// what the cat, the poles and the shop rely on; the banners answer the cat.
#include <gtest/gtest.h>

#include <string>

#include "AimSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/CharacterVoices.h"
#include "game/audio/MainMixerController.h"
#include "game/core/TemplatesContainer.h"
#include "game/gameplay/CatAnimator.h"
#include "game/gameplay/CatBody.h"
#include "game/gameplay/CatSkins.h"
#include "game/world/Ground.h"
#include "game/world/Spawner.h"
#include "support/OutputDir.h"

namespace
{
using aimtest::AimScene;
using engine::Animator;
using engine::GameObject;

class CatSkinsScene : public AimScene
{
protected:
    game::TemplatesContainer& Templates() { return *game::GameManager::TemplatesContainer(); }
    static bool Has(const Animator& a, const char* state)
    {
        return a.HasState(0, Animator::StringToHash(state));
    }
};

TEST_F(CatSkinsScene, EverySkinHasTheColliderAnimatorAndSignTheGameRelies)
{
    const auto& cats = Templates().cats;
    ASSERT_EQ(cats.size(), static_cast<std::size_t>(game::SharedData::TotalCharachters));
    for (int i = 0; i < static_cast<int>(cats.size()); ++i)
    {
        SCOPED_TRACE(cats[static_cast<std::size_t>(i)].name());
        EXPECT_EQ(cats[static_cast<std::size_t>(i)].name(), game::CatSkins::TemplateName(i + 1));
        GameObject& skin = engine::Instantiate(cats[static_cast<std::size_t>(i)]);
        auto* box = skin.GetComponentInChildren<engine::BoxCollider2D>(true);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->gameObject().tag(), "Player");
        EXPECT_EQ(box->gameObject().layer(), 0);  // the only layer the lose area meets
        // Feet at the cat's origin, short enough to clear a pole's sensor
        // when the collider returns below y -1.
        EXPECT_FLOAT_EQ(box->offset().y - box->size().y * 0.5f, 0.0f);
        EXPECT_LE(box->size().y, 0.85f);
        auto* animator = skin.GetComponentInChildren<Animator>(true);
        ASSERT_NE(animator, nullptr);
        for (const char* p :
             {game::CatAnimator::Jump, game::CatAnimator::Land, game::CatAnimator::PlayIdle,
              game::CatAnimator::MaxPrepareToJump, game::CatAnimator::IdleRandomNumber})
            EXPECT_TRUE(animator->HasParameter(p)) << p;
        for (const char* s : {game::CatAnimator::JumpPreState, game::CatAnimator::IdleState})
            EXPECT_TRUE(Has(*animator, s)) << s;
        EXPECT_EQ(game::CatAnimator(animator).RandomAnimCount, 2);
        auto* sprite = skin.GetComponentInChildren<engine::SpriteRenderer>(true);
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(sprite->sprite(), nullptr);
        auto* body = skin.GetComponentInChildren<game::CatBody>(true);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->specialSignTemplate.name(),
                  "sign_special_" + cats[static_cast<std::size_t>(i)].name().substr(4));
        engine::Destroy(skin);
    }
    harness_->Step(1);
}

TEST_F(CatSkinsScene, SceneCatWearsTheSavedActiveSkinAndItsVoice)
{
    // An owned skin: the shop puts a locked one back to the first character.
    engine::PlayerPrefs::SetInt("cat_12", 1);
    engine::PlayerPrefs::SetString(game::SharedData::ACTIVE_CHARACTER, "cat_12");
    game::CharacterVoices::Clear();  // no voice made yet, as in a new process
    engine::SceneManager::LoadScene("GameScene");
    harness_->Step(2);  // the load, the scene's first frame
    const int rate = engine::AudioSystem::Instance().sampleRate();
    // The first frame (the menu coming up) makes no voice; the next one does.
    EXPECT_FALSE(game::CharacterVoices::Ready(12, rate));
    harness_->Step(1);
    EXPECT_TRUE(game::CharacterVoices::Ready(12, rate));
    engine::Transform& cat = Cat().transform();
    ASSERT_EQ(cat.childCount(), 1);
    EXPECT_EQ(cat.GetChild(0)->gameObject().name(), "cat_12(Clone)");
    EXPECT_EQ(Cat().CatCollider(),
              cat.GetChild(0)->gameObject().GetComponent<engine::BoxCollider2D>());
    auto* bank = game::MainMixerController::SoundBank();
    ASSERT_NE(bank, nullptr);
    ASSERT_NE(bank->CharacterJump, nullptr);
    EXPECT_EQ(bank->CharacterJump, game::CharacterVoices::Get(12, rate));
    // Skin 7 has no voice of its own: the default jump sounds play.
    engine::PlayerPrefs::SetInt("cat_07", 1);
    engine::PlayerPrefs::SetString(game::SharedData::ACTIVE_CHARACTER, "cat_07");
    engine::SceneManager::LoadScene("GameScene");
    harness_->Step(2);
    EXPECT_EQ(game::MainMixerController::SoundBank()->CharacterJump, nullptr);
}

TEST_F(CatSkinsScene, PerfectLandingShowsTheBannerWithItsGain)
{
    StartRun();
    GameObject* banner = Templates().perfectObject.Get();
    ASSERT_NE(banner, nullptr);
    auto& image = *banner->GetComponent<engine::Image>();
    harness_->Step(2);
    EXPECT_EQ(image.alpha(), 0.0f);
    EXPECT_EQ(Cat().ScoreGainForOffset(0.0f), 2);
    harness_->RunSeconds(0.5f);
    EXPECT_TRUE(banner->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Appear"));
    EXPECT_EQ(image.alpha(), 1.0f);
    auto* bonus = banner->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->text(), "+2");
    EXPECT_TRUE(harness_->Screenshot(
        (testsupport::OutputDir("scene-shots") / "perfect_banner.png").string()));
    harness_->RunSeconds(1.5f);
    EXPECT_EQ(image.alpha(), 0.0f);
}

TEST_F(CatSkinsScene, LaunchFromAPoleAboutToCollapseShowsTheCloseCallBanner)
{
    StartRun();
    GameObject* banner = Templates().closeObject.Get();
    ASSERT_NE(banner, nullptr);
    auto* animator = banner->GetComponent<Animator>();
    game::Ground* current = game::GameManager::Spawner()->GetCurrentGround();
    ASSERT_NE(current, nullptr);
    // An ordinary launch shows nothing; one from a pole in its last half second does.
    for (const bool close : {false, true})
    {
        current->SetIsCloseToDestroy(close);
        Cat().Fire({0.0f, 0.0f});  // no flight: the banner alone is under test
        harness_->Step(2);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).IsName("Appear"), close)
            << "close " << close;
    }
}

TEST_F(CatSkinsScene, ASkinChangeRestartsTheJumpCountSoTheFirstLandingIdlesPlainly)
{
    StartRun();
    Cat().SetJumpNumber(5);  // unchanged, the next landing would be the sixth: a random idle
    Cat().ChooseCat(Templates().cats[3]);
    harness_->Step(1);
    EXPECT_EQ(Cat().JumpNumber(), 0);
    game::Ground* next = game::GameManager::Spawner()->GetNextGround();
    ASSERT_NE(next, nullptr);
    Cat().transform().SetPosition(next->GetPositionForCenterPivot());
    Cat().ApplyCatGroundCollision(*next);
    EXPECT_EQ(Cat().JumpNumber(), 1);
    ASSERT_EQ(Cat().transform().childCount(), 1);
    auto* animator =
        Cat().transform().GetChild(0)->gameObject().GetComponentInChildren<Animator>(true);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetInteger(game::CatAnimator::IdleRandomNumber), 0);
}

}  // namespace
