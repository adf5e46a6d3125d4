// An object keeps the template it was built from: copying it works after the
// list the template came from has grown (and moved its elements) or is gone,
// as the game's template lists are filled and rebuilt. With a pointer into the
// list, the copy would read freed memory (the sanitizer build fails on it).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace
{

class Tile : public Component
{
};

class PrefabStorageTest : public testsupport::EngineFixture
{
};

Prefab TilePrefab(const std::string& name)
{
    return Prefab(name,
                  [](GameObject& root)
                  {
                      root.AddComponent<Tile>();
                      GameObject::Create("edge", &root.transform());
                  });
}

TEST_F(PrefabStorageTest, ACopyIsBuiltFromTheTemplateAfterItsListMovedAndWasDropped)
{
    auto templates = std::make_unique<std::vector<Prefab>>();
    templates->push_back(TilePrefab("tile"));
    GameObject& first = Instantiate(templates->front());
    for (int i = 0; i < 64; ++i) templates->push_back(TilePrefab("more"));  // reallocates
    templates.reset();

    ASSERT_NE(first.prefab(), nullptr);
    EXPECT_EQ(first.prefab()->name(), "tile");
    GameObject& copy = Instantiate(first);
    EXPECT_EQ(copy.name(), "tile(Clone)(Clone)");
    EXPECT_NE(copy.GetComponent<Tile>(), nullptr);
    EXPECT_EQ(copy.transform().childCount(), 1);
    EXPECT_EQ(copy.prefab()->name(), "tile");
}

TEST_F(PrefabStorageTest, AnObjectNotBuiltFromATemplateHasNone)
{
    EXPECT_EQ(GameObject::Create("plain").prefab(), nullptr);
    EXPECT_TRUE(Prefab().empty());
    EXPECT_EQ(Prefab().name(), "");
}

}  // namespace
