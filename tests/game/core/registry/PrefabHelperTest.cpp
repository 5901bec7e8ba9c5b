#include "game/core/registry/PrefabHelper.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace kyv {
namespace {

TEST(PrefabHelperTest, MissingTemplateIsLoggedAndInstancesAreRecycled) {
    eng::LogCapture logs;
    eng::Scene scene;
    PrefabHelper::SetUpPrefab(scene, nullptr);
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Info, "prefab is null"));

    eng::Prefab spark("Spark", [](eng::Scene& s, eng::Transform* parent) -> eng::GameObject& {
        return s.CreateGameObject("Spark", parent);
    });
    PrefabHelper::SetUpPrefab(scene, &spark, 2);
    eng::GameObject& first = PrefabHelper::Clone(scene, spark);
    EXPECT_TRUE(first.activeSelf());
    PrefabHelper::Destroy(scene, first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(&PrefabHelper::Clone(scene, spark), &first);

    eng::GameObject& anchor = scene.CreateGameObject("Anchor");
    anchor.transform().SetPosition({3.0f, 4.0f, 0.0f});
    eng::GameObject& placed = PrefabHelper::CloneTransform(scene, spark, anchor.transform());
    EXPECT_FLOAT_EQ(placed.transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(placed.transform().position().y, 4.0f);
}

}  // namespace
}  // namespace kyv
