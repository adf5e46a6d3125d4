// What a flight looks like frame by frame, on the real game scene, headless:
// the physics steps at 50 Hz and frames come at 60 Hz, and every drawn frame
// of a flight still moves the cat, evenly, with the view and the far
// background following it as drawn; the game itself reads the physics' own
// poses, untouched by the drawing.
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SeededScene.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/IOverlayDrawer.h"
#include "game/camera/CameraScript.h"
#include "game/camera/Parallax.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/gameplay/Cat.h"
#include "game/scene/Harness.h"
#include "game/world/AutoplayBot.h"
#include "game/world/AutoplaySession.h"

namespace
{
using engine::Vector3;
using game::GameManager;
using game::GameState;

struct Poses
{
    Vector3 cat;
    Vector3 camera;
    Vector3 far;  // the far background layer
};

Poses ReadPoses(const engine::GameObject& far)
{
    return {GameManager::Cat()->transform().position(),
            GameManager::CameraScript()->transform().position(), far.transform().position()};
}

// Reads the poses while the frame is drawn: what the player sees.
class DrawnProbe : public engine::Component, public engine::IOverlayDrawer
{
public:
    const engine::GameObject* far = nullptr;
    Poses last{};
    int frames = 0;
    void OnOverlay() override
    {
        last = ReadPoses(*far);
        ++frames;
    }
};

struct Frame
{
    Poses drawn;
    Poses game;            // the same, read after the frame by the game's side
    engine::Vector2 body;  // the physics body's own position after the frame
    bool flying;
};

class DrawnMotion : public scenetest::SeededScene
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SeededScene::SetUp());
        ASSERT_NO_FATAL_FAILURE(Launch(5));
        game::AutoplayOptions none;
        none.runs = 0;
        game::AutoplaySession(*harness, none).Play();  // the tutorial marked done
        harness->Tap("ConsentDisagreeButton");
        harness->Step(60);
        ASSERT_TRUE(harness->Tap("PlayButton"));
        ASSERT_TRUE(
            harness->RunUntil([] { return GameManager::State() == GameState::Running; }, 5.0f));
        const auto* parallax = engine::GameObject::Find("ParallaxObjects");
        ASSERT_NE(parallax, nullptr);
        const engine::Transform* far = parallax->transform().Find("FarBackgrounds");
        ASSERT_NE(far, nullptr);
        farLayer = &far->gameObject();
        probe = &engine::GameObject::Create("DrawnProbe").AddComponent<DrawnProbe>();
        probe->far = farLayer;
    }

    // One jump of the bot, every frame recorded.
    std::vector<Frame> RecordJump()
    {
        std::vector<Frame> frames;
        game::AutoplayBot::Finger finger = game::AutoplayBot::FingerOf(*harness);
        finger.step = [&](int n)
        {
            for (int i = 0; i < n; ++i)
            {
                const int before = probe->frames;
                harness->Step(1);
                EXPECT_EQ(probe->frames, before + 1) << "a frame without its overlay pass";
                const engine::Rigidbody2D* body = GameManager::Cat()->CatRigidbody();
                const bool flying = body->velocity().sqrMagnitude() > game::Cat::RestSqrVelocity;
                const b2Vec2 p = body->body()->GetPosition();
                frames.push_back({probe->last, ReadPoses(*farLayer), {p.x, p.y}, flying});
            }
        };
        finger.runUntil = [&](const std::function<bool()>& done, float seconds)
        {
            for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i)
            {
                if (done())
                    return true;
                finger.step(1);
            }
            return done();
        };
        EXPECT_NE(bot.Jump(finger), game::AutoplayBot::Outcome::Fell);
        return frames;
    }

    // The frames of the flight: from the first in which the cat moves to the
    // last before it comes to rest.
    static std::vector<Frame> Flight(const std::vector<Frame>& all)
    {
        const auto first =
            std::find_if(all.begin(), all.end(), [](const Frame& f) { return f.flying; });
        const auto end = std::find_if(first, all.end(), [](const Frame& f) { return !f.flying; });
        return {first, end};
    }

    game::AutoplayBot bot{1.0f, 3};
    engine::GameObject* farLayer = nullptr;
    DrawnProbe* probe = nullptr;
};

TEST_F(DrawnMotion, EveryFrameOfAFlightMovesTheCatEvenly)
{
    for (int jump = 0; jump < 3; ++jump)
    {
        const std::vector<Frame> flight = Flight(RecordJump());
        ASSERT_GT(flight.size(), 20u) << "jump " << jump;
        int repeats = 0;
        float shortest = 1e9f;
        float longest = 0.0f;
        for (std::size_t i = 1; i < flight.size(); ++i)
        {
            const float dx = flight[i].drawn.cat.x - flight[i - 1].drawn.cat.x;
            if (flight[i].drawn.cat == flight[i - 1].drawn.cat)
                ++repeats;
            shortest = std::min(shortest, dx);
            longest = std::max(longest, dx);
        }
        EXPECT_EQ(repeats, 0) << "jump " << jump << ": drawn frames that stand still, of "
                              << flight.size();
        // Across the gap the cat's speed is all but constant: a frame that
        // moves much less than another is a stutter.
        EXPECT_GT(shortest, 0.0f) << "jump " << jump;
        EXPECT_LT(longest, shortest * 1.25f)
            << "jump " << jump << ": steps " << shortest << " to " << longest;
    }
}

// The view and the far layer follow the cat as drawn: on screen the cat's
// height keeps to the view's and the far layer keeps its share of the
// view's move, frame by frame, as they do in the game's own poses.
TEST_F(DrawnMotion, TheViewAndTheBackgroundFollowTheCatAsDrawn)
{
    bool followed = false;
    for (int jump = 0; jump < 3; ++jump)
    {
        const std::vector<Frame> flight = Flight(RecordJump());
        for (std::size_t i = 0; i < flight.size(); ++i)
        {
            const Frame& f = flight[i];
            const float viewShift = f.drawn.camera.y - f.game.camera.y;
            if (viewShift == 0.0f)
                continue;  // not following now (the rise before the follow, a step frame)
            followed = true;
            const float catShift = f.drawn.cat.y - f.game.cat.y;
            EXPECT_NEAR(viewShift, catShift, 1e-4f) << "jump " << jump << " frame " << i;
            EXPECT_NEAR(f.drawn.far.y - f.game.far.y, viewShift * 0.9f, 1e-4f)
                << "jump " << jump << " frame " << i;
            EXPECT_EQ(f.drawn.camera.x, f.game.camera.x);
        }
    }
    EXPECT_TRUE(followed) << "no frame drew the view following the cat";
}

// The drawing leaves the game's poses bit for bit where the physics put
// them: a pose left drawn would teleport the body at the next step.
TEST_F(DrawnMotion, TheGameReadsThePhysicsPoses)
{
    const std::vector<Frame> flight = Flight(RecordJump());
    ASSERT_FALSE(flight.empty());
    int drawnOff = 0;
    for (std::size_t i = 0; i < flight.size(); ++i)
    {
        const Frame& f = flight[i];
        if (!(f.drawn.cat == f.game.cat))
            ++drawnOff;
        EXPECT_EQ(engine::Vector2(f.game.cat), f.body) << "frame " << i;
    }
    EXPECT_GT(drawnOff, 0) << "no frame was drawn between steps";
}

}  // namespace
