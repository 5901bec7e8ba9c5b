/*
 * Builds small object trees and checks how placement, sibling order, lookups and component queries
 * follow from parent links and active state. The last test adds a recycler, which hands out
 * objects built by a prefab and takes them back for reuse. Each test owns its scene, and the
 * references it holds are to objects living in that scene.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRecycler.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    // Rotation goes through floating-point sines and cosines, so exact equality would be too
    // strict.
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// This is not a component itself, so a query for it can succeed only by looking at what else a
// component derives from.
struct Marker {
    virtual ~Marker() = default;
};
struct Tagged : Component, Marker {};
struct Other : Component {};

TEST(HierarchyTest, WorldPlacementComposesAndReparentingKeepsWhatIsAsked) {
    Scene scene;
    GameObject& parent = scene.CreateGameObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    parent.transform().SetLocalRotationZ(90);
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // The local point (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 degrees to (0, 2, 0),
    // then moved by the parent's position to (10, 2, 0). Another order of these steps would give
    // another point.
    ExpectNear(child.transform().position(), {10, 2, 0});
    ExpectNear(child.transform().InverseTransformPoint({10, 2, 0}), {0, 0, 0});

    // Passing true keeps the world placement, so the local values are rewritten to take in the
    // former parent's position and turn.
    child.transform().SetParent(nullptr, true);
    ExpectNear(child.transform().position(), {10, 2, 0});
    EXPECT_NEAR(child.transform().rotationZ(), 90.0f, 1e-4f);

    // Passing false keeps the local values instead. They still read (10, 2, 0), but now count from
    // the parent, so the child moves in the world.
    child.transform().SetParent(&parent.transform(), false);
    ExpectNear(child.transform().localPosition(), {10, 2, 0});
}

TEST(HierarchyTest, SiblingOrderAndFindByPath) {
    Scene scene;
    GameObject& root = scene.CreateGameObject("root");
    GameObject& a = scene.CreateGameObject("a", &root.transform());
    GameObject& b = scene.CreateGameObject("b", &root.transform());
    scene.CreateGameObject("deep", &b.transform());
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    // Moving b to the front pushes a from index 0 to 1.
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    ASSERT_NE(scene.Find("root/b/deep"), nullptr);
    EXPECT_EQ(scene.Find("root/b/deep")->name(), "deep");
    EXPECT_NE(scene.Find("deep"), nullptr);
    b.SetActive(false);
    // The object itself was never switched off; its inactive parent is enough to hide it.
    EXPECT_EQ(scene.Find("deep"), nullptr) << "find skips inactive objects";
}

TEST(HierarchyTest, ComponentQueriesByTypeInterfaceAndActiveState) {
    Scene scene;
    GameObject& root = scene.CreateGameObject("root");
    GameObject& child = scene.CreateGameObject("child", &root.transform());
    child.AddComponent<Tagged>();
    child.AddComponent<Other>();
    GameObject& hidden = scene.CreateGameObject("hidden", &root.transform());
    hidden.AddComponent<Tagged>();
    hidden.SetActive(false);

    EXPECT_NE(child.GetComponent<Marker>(), nullptr) << "found by an interface it implements";
    EXPECT_EQ(root.GetComponentsInChildren<Tagged>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Tagged>(true).size(), 2u);
    EXPECT_EQ(scene.FindObjectsOfType<Tagged>().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<Tagged>(true).size(), 2u);
    // The upward search begins with the object itself, which is why the child finds its own
    // component. It does not look downwards, so the root finds nothing.
    EXPECT_EQ(child.GetComponentInParent<Tagged>(), child.GetComponent<Tagged>());
    EXPECT_EQ(root.GetComponentInParent<Tagged>(), nullptr);
}

TEST(HierarchyTest, RecyclerKeepsOneTimeSetUp) {
    struct Counted : Component {
        // The counter lives outside the component, so wake-ups of all copies add up in one place.
        int* awakes;
        explicit Counted(int* a) : awakes(a) {}
        void Awake() override { ++*awakes; }
    };
    Scene scene;
    int awakes = 0;
    Prefab prefab("piece", [&](Scene& s, Transform* parent) -> GameObject& {
        GameObject& object = s.CreateGameObject("piece", parent);
        object.AddComponent<Counted>(&awakes);
        return object;
    });
    ObjectRecycler recycler(scene);
    recycler.Prepare(prefab, 2);
    EXPECT_EQ(recycler.WaitingCount(prefab), 2);
    // Waking is put off until an object first becomes active, so preparing two of them leaves the
    // count at zero.
    EXPECT_EQ(awakes, 0) << "prepared objects wait switched off";

    GameObject& holder = scene.CreateGameObject("holder");
    GameObject& first = recycler.Spawn(prefab, &holder.transform());
    EXPECT_TRUE(first.activeInHierarchy());
    EXPECT_EQ(first.transform().parent(), &holder.transform());
    recycler.Recycle(first);
    EXPECT_FALSE(first.activeInHierarchy());
    GameObject& again = recycler.Spawn(prefab);
    // One prepared object is still waiting, yet the one just returned is handed out again. Had the
    // other been chosen, it would have woken for the first time and raised the count to 2.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(awakes, 1) << "a recycled object does not wake again";

    GameObject& stranger = scene.CreateGameObject("stranger");
    recycler.Recycle(stranger);
    EXPECT_TRUE(stranger.IsDestroyed()) << "objects the recycler did not make are destroyed";
}

}  // namespace
}  // namespace eng
