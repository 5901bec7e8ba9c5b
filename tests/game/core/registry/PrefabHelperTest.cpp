/*
 * Exercises the prefab helper from set-up through cloning, returning and re-cloning, all in one
 * scene. The steps depend on their order: the clone taken after the destroy must be the very
 * object just returned. The second half checks that a clone takes over the placement of a model
 * transform, first a plain one and then a rect.
 */
#include "game/core/registry/PrefabHelper.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace kyv {
namespace {

TEST(PrefabHelperTest, MissingTemplateIsLoggedAndInstancesAreRecycled) {
    eng::LogCapture logs;
    eng::Scene scene;
    // A null template is reported at info level only, and the same scene stays usable for the
    // steps below.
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
    // Compares addresses, so an equal but newly built object would fail.
    EXPECT_EQ(&PrefabHelper::Clone(scene, spark), &first);

    eng::GameObject& anchor = scene.CreateGameObject("Anchor");
    anchor.transform().SetPosition({3.0f, 4.0f, 0.0f});
    eng::GameObject& placed = PrefabHelper::CloneTransform(scene, spark, anchor.transform());
    EXPECT_FLOAT_EQ(placed.transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(placed.transform().position().y, 4.0f);

    // Built with a RectTransform because the copy's transform is cast to one below with an
    // unchecked static_cast.
    eng::Prefab panel("Panel", [](eng::Scene& s, eng::Transform* parent) -> eng::GameObject& {
        return s.CreateGameObjectWith<eng::RectTransform>("Panel", parent);
    });
    eng::GameObject& canvas = scene.CreateGameObjectWith<eng::RectTransform>("Canvas");
    eng::GameObject& model =
        scene.CreateGameObjectWith<eng::RectTransform>("Model", &canvas.transform());
    auto& modelRect = static_cast<eng::RectTransform&>(model.transform());
    modelRect.SetSizeDelta({40.0f, 20.0f});
    modelRect.SetAnchoredPosition({5.0f, 6.0f});
    modelRect.SetLocalScale({2.0f, 2.0f, 1.0f});
    // No parent is passed in: the copy is expected beside the model, under the canvas.
    eng::GameObject& copy = PrefabHelper::CloneRectTransform(scene, panel, modelRect);
    auto& copyRect = static_cast<eng::RectTransform&>(copy.transform());
    EXPECT_EQ(copy.transform().parent(), &canvas.transform());
    EXPECT_FLOAT_EQ(copyRect.sizeDelta().x, 40.0f);
    EXPECT_FLOAT_EQ(copyRect.anchoredPosition().y, 6.0f);
    EXPECT_FLOAT_EQ(copyRect.localScale().x, 2.0f);
}

}  // namespace
}  // namespace kyv
