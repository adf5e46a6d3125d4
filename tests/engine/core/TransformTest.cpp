// World values of a transform follow every change above it, however often
// they were read before.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace
{

// World place of one transform as the test works it out; rotation is one angle about z, in
// degrees.
struct World
{
    Vector3 position;
    float rotation;
    Vector3 scale;
};

// The world values composed from the locals, root first.
World Compose(const Transform& t)
{
    std::vector<const Transform*> chain;
    // Inserting at the front turns the walk from leaf to root into root-first order, so each step
    // below finds its parent's world values already in w.
    for (const Transform* n = &t; n; n = n->parent()) chain.insert(chain.begin(), n);
    World w{{0, 0, 0}, 0.0f, {1, 1, 1}};
    for (const Transform* n : chain)
    {
        const Vector3 l = n->localPosition();
        const float r = w.rotation * Mathf::Deg2Rad;
        // The offset is scaled first and turned second, by the parent values still held in w. In
        // the first test below, mid's local (2, 0) becomes (3, 0) under root's scale of 1.5, turns
        // by 30 degrees to about (2.598, 1.5) and lands at (3.598, 3.5). The z offset is added as
        // it stands.
        const float x = l.x * w.scale.x;
        const float y = l.y * w.scale.y;
        w.position = {w.position.x + x * std::cos(r) - y * std::sin(r),
                      w.position.y + x * std::sin(r) + y * std::cos(r), w.position.z + l.z};
        // The node's own rotation and scale join w after its position, because they affect its
        // children and not where it sits itself. Angles are summed without wrapping, and
        // rotation() is expected to report that same plain sum.
        w.rotation += n->localRotation();
        const Vector3 s = n->localScale();
        w.scale = {w.scale.x * s.x, w.scale.y * s.y, w.scale.z * s.z};
    }
    return w;
}

void ExpectWorld(const Transform& t, const std::string& what)
{
    const World want = Compose(t);
    const Vector3 p = t.position();
    EXPECT_NEAR(p.x, want.position.x, 1e-4f) << what;
    EXPECT_NEAR(p.y, want.position.y, 1e-4f) << what;
    EXPECT_NEAR(p.z, want.position.z, 1e-4f) << what;
    EXPECT_NEAR(t.rotation(), want.rotation, 1e-4f) << what;
    EXPECT_NEAR(t.lossyScale().x, want.scale.x, 1e-5f) << what;
    EXPECT_NEAR(t.lossyScale().y, want.scale.y, 1e-5f) << what;
    const float r = want.rotation * Mathf::Deg2Rad;
    // These two components together give the cosine and the sine, so an axis kept from an older
    // angle or turned the wrong way shows up.
    EXPECT_NEAR(t.right().x, std::cos(r), 1e-5f) << what;
    EXPECT_NEAR(t.up().x, -std::sin(r), 1e-5f) << what;
}

class TransformTest : public testsupport::EngineFixture
{
};

TEST_F(TransformTest, WorldValuesFollowEveryChangeAboveThem)
{
    struct Case
    {
        const char* what;
        std::function<void(Transform& root, Transform& mid, Transform& leaf)> change;
    };
    // Compose reads the locals after the change has run, so a row needs no expected numbers of its
    // own: the world values must agree with whatever locals the call left behind.
    const Case cases[] = {
        {"root moved",
         [](Transform& r, Transform&, Transform&) {
             r.SetLocalPosition({3, -2, 1});
         }},
        {"middle turned", [](Transform&, Transform& m, Transform&) { m.SetLocalRotation(75.0f); }},
        {"root scaled",
         [](Transform& r, Transform&, Transform&) {
             r.SetLocalScale({2, 0.5f, 1});
         }},
        {"middle placed in the world",
         [](Transform&, Transform& m, Transform&) {
             m.SetPosition({-4, 6, 0});
         }},
        {"root turned in the world",
         [](Transform& r, Transform&, Transform&) { r.SetRotation(-120.0f); }},
        {"leaf moved under the root, world kept",
         [](Transform& r, Transform&, Transform& l) { l.SetParent(&r, true); }},
        {"leaf moved under the root, local kept",
         [](Transform& r, Transform&, Transform& l) { l.SetParent(&r, false); }},
        {"middle taken off its parent",
         [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, false); }},
        {"middle taken off, read, and put back with its local kept",
         [](Transform& r, Transform& m, Transform&)
         {
             // The local values are the same before and after this round trip. The read in between
             // takes the world place without a parent, so putting the node back has to discard
             // that result although no local number changed.
             m.SetParent(nullptr, false);
             (void)m.position();
             m.SetParent(&r, false);
         }},
        {"leaf itself moved",
         [](Transform&, Transform&, Transform& l) {
             l.Translate({1, 1, 0});
         }},
    };
    for (const Case& c : cases)
    {
        // The three objects are built anew for each row, so one change cannot leak into the next.
        auto& root = GameObject::Create("root").transform();
        root.SetLocalPosition({1, 2, 0});
        root.SetLocalRotation(30.0f);
        root.SetLocalScale({1.5f, 1.5f, 1});
        auto& mid = GameObject::Create("mid", &root).transform();
        mid.SetLocalPosition({2, 0, 0});
        mid.SetLocalRotation(-10.0f);
        auto& leaf = GameObject::Create("leaf", &mid).transform();
        leaf.SetLocalPosition({0.5f, 1, 2});
        leaf.SetLocalScale({2, 3, 1});
        // Read first, so any value kept from before the change would show.
        ExpectWorld(leaf, std::string(c.what) + " (before)");
        ExpectWorld(mid, std::string(c.what) + " (before)");
        c.change(root, mid, leaf);
        ExpectWorld(leaf, c.what);
        ExpectWorld(mid, c.what);
        Destroy(root.gameObject());
        // One row leaves mid without a parent, outside root's hierarchy, so it is destroyed by
        // name as well. The leaf stays under one of the two in every row.
        Destroy(mid.gameObject());
        Frames(1);
    }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceUnderATurnedScaledParent)
{
    auto& parent = GameObject::Create("parent").transform();
    parent.SetLocalPosition({5, 5, 0});
    parent.SetLocalRotation(90.0f);
    parent.SetLocalScale({2, 2, 1});
    auto& item = GameObject::Create("item").transform();
    item.SetLocalPosition({7, 3, 0});
    (void)item.position();
    // The item is at (2, -2) from the parent; undoing the 90 degree turn and the scale of 2 gives
    // a local position of (-1, -1).
    item.SetParent(&parent, true);
    EXPECT_NEAR(item.position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(item.position().y, 3.0f, 1e-4f);
    // The step runs along the world's x axis although the parent is turned by 90 degrees; along
    // the parent's own axis it would change the item's y instead.
    parent.Translate({1, 0, 0});
    EXPECT_NEAR(item.position().x, 8.0f, 1e-4f);
    EXPECT_NEAR(item.position().y, 3.0f, 1e-4f);
}

}  // namespace
