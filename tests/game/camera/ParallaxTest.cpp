/*
 * Moves the course fixture's camera and checks how far the scrolling layers follow it. SetUp takes
 * the Parallax from GameManager and the camera's transform from the fixture, so the base SetUp has
 * to run first. MoveCamera shifts the camera and runs a frame, and the tests compare object
 * positions taken before and after. HouseExtras uses the same scene to instantiate house prefabs
 * under different jump counts.
 */
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "game/camera/House.h"
#include "game/camera/Parallax.h"
#include "game/core/TemplatesContainer.h"
#include "game/world/CourseFixture.h"

namespace
{
using engine::Vector3;
using worldtest::CourseFixture;

class ParallaxLayers : public CourseFixture
{
protected:
    // A fatal failure here keeps the test body from running, so the tests use both pointers
    // unchecked.
    void SetUp() override
    {
        CourseFixture::SetUp();
        parallax = game::GameManager::Parallax();
        ASSERT_NE(parallax, nullptr);
        camera = &cameraScript->transform();
    }
    // Copies the positions in container order, so a snapshot stays as it was when the objects
    // move, and comparing two snapshots also compares the order.
    static std::vector<Vector3> Positions(
        const std::vector<engine::Handle<engine::GameObject>>& objects)
    {
        std::vector<Vector3> out;
        for (const auto& o : objects) out.push_back(o->transform().position());
        return out;
    }
    // The shift is relative to where the camera is now, so calls add up. The frame is what lets
    // the layers respond.
    void MoveCamera(Vector3 d)
    {
        camera->SetPosition(camera->position() + d);
        Frames(1);
    }
    game::Parallax* parallax = nullptr;
    engine::Transform* camera = nullptr;
};

TEST_F(ParallaxLayers, EachLayerFollowsItsFractionOfTheCameraMove)
{
    const auto& strips = parallax->StaticParallaxLayers();
    ASSERT_EQ(strips.size(), 4u);
    // Keyed by object, not by index, since recycling a piece can change its place in the strip.
    std::vector<std::map<const engine::GameObject*, Vector3>> before;
    for (const auto& s : strips)
    {
        before.emplace_back();
        for (const auto& o : s.Objects()) before.back()[o.Get()] = o->transform().position();
    }
    const auto housesBefore = Positions(parallax->DynamicLayer().Objects());
    MoveCamera({2.0f, 1.0f, 0.0f});
    // Fences, near, middle, far. A piece that dropped off the left edge was
    // moved on by the strip's length; every other piece moved by the fraction.
    const Vector3 expected[] = {{0.2f, 0.1f, 0}, {1.0f, 0.5f, 0}, {1.4f, 0.7f, 0}, {1.8f, 0.9f, 0}};
    for (std::size_t layer = 0; layer < strips.size(); ++layer)
    {
        // The full strip length: a recycled piece has moved by its fraction plus this much.
        const float span =
            strips[layer].Width() * static_cast<float>(strips[layer].Objects().size());
        int recycled = 0;
        for (const auto& o : strips[layer].Objects())
        {
            const Vector3 d = o->transform().position() - before[layer].at(o.Get());
            // Recycling shifts only x, so y has to match for a recycled piece too.
            EXPECT_NEAR(d.y, expected[layer].y, 1e-4f) << "layer " << layer;
            const bool moved = std::fabs(d.x - expected[layer].x) < 1e-3f;
            const bool wrapped = std::fabs(d.x - expected[layer].x - span) < 1e-3f;
            EXPECT_TRUE(moved || wrapped) << "layer " << layer << " dx " << d.x;
            recycled += wrapped;
        }
        EXPECT_LE(recycled, 1) << "layer " << layer;
    }
    const auto housesAfter = Positions(parallax->DynamicLayer().Objects());
    ASSERT_GE(housesAfter.size(), housesBefore.size());
    // The layer may gain houses during the move, so only those present before are compared. They
    // follow at 0.25 in x (2.0 gives 0.5) and 0.2 in y (1.0 gives 0.2).
    for (std::size_t i = 0; i < housesBefore.size(); ++i)
    {
        EXPECT_NEAR(housesAfter[i].x - housesBefore[i].x, 0.5f, 1e-4f);
        EXPECT_NEAR(housesAfter[i].y - housesBefore[i].y, 0.2f, 1e-4f);
    }
}

TEST_F(ParallaxLayers, AStillCameraLeavesEveryLayerAlone)
{
    const auto fences = Positions(parallax->StaticParallaxLayers()[0].Objects());
    const auto houses = Positions(parallax->DynamicLayer().Objects());
    engine::Random::InitState(42);
    Frames(10);
    EXPECT_EQ(Positions(parallax->StaticParallaxLayers()[0].Objects()), fences);
    EXPECT_EQ(Positions(parallax->DynamicLayer().Objects()), houses);
    // Nor does it draw a random number: the sequence goes on where it was.
    const int afterFrames = engine::Random::Range(0, 1 << 30);
    // Seeding again replays the sequence, so the two draws match only if the ten frames drew
    // nothing.
    engine::Random::InitState(42);
    EXPECT_EQ(afterFrames, engine::Random::Range(0, 1 << 30));
}

TEST_F(ParallaxLayers, ALongMoveRecyclesOnePiecePerFrame)
{
    const auto& fences = parallax->StaticParallaxLayers()[0];
    const float width = fences.Width();
    ASSERT_GT(width, 0.0f);
    const std::size_t count = fences.Objects().size();
    const float firstX = fences.Objects().front()->transform().position().x;
    // Far more than a piece in one frame: the fences move 0.1 of it, the view all of it.
    MoveCamera({width * 3.0f, 0.0f, 0.0f});
    const auto after = Positions(fences.Objects());
    ASSERT_EQ(after.size(), count);
    int wrapped = 0;
    // The fences move 0.3 of a width. A recycled first piece ends 0.3 of a width past this mark,
    // while the last piece in place stays 0.7 short of it.
    for (const Vector3& p : after)
        wrapped += p.x > firstX + width * static_cast<float>(count) - 1e-3f;
    EXPECT_EQ(wrapped, 1);
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_LT(after[i - 1].x, after[i].x) << "kept sorted by x";
    Frames(1);  // the camera is still: no scroll, no recycling
    EXPECT_EQ(Positions(fences.Objects()), after);
    MoveCamera({0.0f, 0.01f, 0.0f});  // a purely vertical move counts as positive
    int wrappedNow = 0;
    // The first recycled piece is still past the mark and a second has joined it: one for each
    // frame in which the camera moved.
    for (const auto& o : fences.Objects())
        wrappedNow +=
            o->transform().position().x > firstX + width * static_cast<float>(count) - 1e-3f;
    EXPECT_EQ(wrappedNow, 2);
}

class HouseExtras : public ParallaxLayers, public ::testing::WithParamInterface<int>
{
};

TEST_P(HouseExtras, ShowOneExtraOnEvenJumpCountsOnly)
{
    const int jumps = GetParam();
    // Set before the prefabs are instantiated, since the count in force then decides what the new
    // house shows.
    cat->SetJumpNumber(jumps);
    const auto& houses = game::GameManager::TemplatesContainer()->houses;
    for (const engine::Prefab& prefab : houses)
    {
        engine::GameObject& copy = engine::Instantiate(prefab);
        Frames(1);
        const auto& bodies = copy.GetComponent<game::House>()->bodies;
        ASSERT_FALSE(bodies.empty()) << prefab.name();
        int active = 0;
        for (const auto* b : bodies) active += b->activeSelf();
        // Zero is even but shows nothing, hence the separate test: 2 and 4 expect one active body,
        // 0, 1 and 3 none.
        EXPECT_EQ(active, jumps > 0 && jumps % 2 == 0 ? 1 : 0)
            << prefab.name() << " jumps " << jumps;
    }
}

INSTANTIATE_TEST_SUITE_P(Jumps, HouseExtras, ::testing::Values(0, 1, 2, 3, 4));

}  // namespace
