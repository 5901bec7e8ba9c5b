#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

struct Listed : Component {};
struct DerivedListed : Listed {};
struct Unlisted : Component {};

// Switches other objects and components as it updates, as game code does mid-frame.
struct Switcher : Component {
    GameObject* deactivate = nullptr;
    GameObject* destroy = nullptr;
    Component* disable = nullptr;
    Component* enable = nullptr;
    std::vector<Listed*> seenAfter;

  protected:
    void Update() override {
        if (deactivate != nullptr)
            deactivate->SetActive(false);
        if (destroy != nullptr)
            scene().Destroy(*destroy);
        if (disable != nullptr)
            disable->SetEnabled(false);
        if (enable != nullptr)
            enable->SetEnabled(true);
        seenAfter = scene().EnabledComponents<Listed>();
    }
};

using List = std::vector<Listed*>;

List Of(const Scene& scene) {
    return scene.EnabledComponents<Listed>();
}

// The list made on first ask from a scene that already exists, and the list kept from then on,
// must agree at every step.
TEST(EnabledComponentsTest, FollowsEnablingActivationAndDestructionInHierarchyOrder) {
    Scene scene;
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    GameObject& other = scene.CreateGameObject("other");
    Listed& a = parent.AddComponent<Listed>();
    parent.AddComponent<Unlisted>();
    DerivedListed& b = child.AddComponent<DerivedListed>();
    Listed& c = other.AddComponent<Listed>();
    Listed& d = parent.AddComponent<Listed>();
    d.SetEnabled(false);

    EXPECT_EQ(Of(scene), (List{&a, &b, &c}));

    // An object's own components come first, in the order they were added, then its subtree.
    d.SetEnabled(true);
    EXPECT_EQ(Of(scene), (List{&a, &d, &b, &c}));

    // A parent switched off takes its subtree's components out; back on, they return to their
    // places, not to the end.
    parent.SetActive(false);
    EXPECT_EQ(Of(scene), (List{&c}));
    parent.SetActive(true);
    EXPECT_EQ(Of(scene), (List{&a, &d, &b, &c}));

    // A child switched off by itself, then moved under an inactive parent while on.
    child.SetActive(false);
    EXPECT_EQ(Of(scene), (List{&a, &d, &c}));
    child.SetActive(true);
    other.SetActive(false);
    child.transform().SetParent(&other.transform());
    EXPECT_EQ(Of(scene), (List{&a, &d}));
    other.SetActive(true);
    EXPECT_EQ(Of(scene), (List{&a, &d, &c, &b}));

    // Components added to an inactive object wait until it is active.
    other.SetActive(false);
    Listed& e = other.AddComponent<Listed>();
    EXPECT_EQ(Of(scene), (List{&a, &d}));
    other.SetActive(true);
    EXPECT_EQ(Of(scene), (List{&a, &d, &c, &e, &b}));

    // A destroy leaves the list at once, though the object lives until the end of the frame.
    scene.Destroy(c);
    scene.Destroy(child);
    EXPECT_EQ(Of(scene), (List{&a, &d, &e}));
    c.SetEnabled(false);
    c.SetEnabled(true);
    EXPECT_EQ(Of(scene), (List{&a, &d, &e}));
    scene.FlushDestroyed();
    EXPECT_EQ(Of(scene), (List{&a, &d, &e}));

    // After the flush renumbers the survivors, the list still follows the hierarchy, also
    // when siblings are reordered.
    d.SetEnabled(false);
    GameObject& late = scene.CreateGameObject("late");
    Listed& f = late.AddComponent<Listed>();
    d.SetEnabled(true);
    EXPECT_EQ(Of(scene), (List{&a, &d, &e, &f}));
    late.transform().SetSiblingIndex(0);
    EXPECT_EQ(Of(scene), (List{&f, &a, &d, &e}));
    late.transform().SetParent(&other.transform());
    EXPECT_EQ(Of(scene), (List{&a, &d, &e, &f}));

    scene.DestroyImmediate(other);
    EXPECT_EQ(Of(scene), (List{&a, &d}));
}

TEST(EnabledComponentsTest, ChangesMadeDuringAFramePassShowAtOnce) {
    Scene scene;
    GameObject& host = scene.CreateGameObject("host");
    Switcher& switcher = host.AddComponent<Switcher>();
    GameObject& leaving = scene.CreateGameObject("leaving");
    Listed& gone = leaving.AddComponent<Listed>();
    GameObject& doomed = scene.CreateGameObject("doomed");
    Listed& destroyed = doomed.AddComponent<Listed>();
    Listed& staying = host.AddComponent<Listed>();
    Listed& waking = scene.CreateGameObject("waking").AddComponent<Listed>();
    waking.SetEnabled(false);
    Listed& sleeping = scene.CreateGameObject("sleeping").AddComponent<Listed>();
    EXPECT_EQ(Of(scene), (List{&staying, &gone, &destroyed, &sleeping}));

    switcher.deactivate = &leaving;
    switcher.destroy = &doomed;
    switcher.disable = &sleeping;
    switcher.enable = &waking;
    scene.RunStartPass();
    scene.UpdatePass();
    EXPECT_EQ(switcher.seenAfter, (List{&staying, &waking}));
    scene.EndOfFramePass();
    EXPECT_EQ(Of(scene), (List{&staying, &waking}));
}

TEST(EnabledComponentsTest, AListMadeFromAnEmptySceneFillsAsObjectsArrive) {
    Scene scene;
    EXPECT_TRUE(Of(scene).empty());
    Listed& a = scene.CreateGameObject("a").AddComponent<Listed>();
    EXPECT_EQ(Of(scene), (List{&a}));
    EXPECT_TRUE(scene.EnabledComponents<Unlisted>().empty());
}

}  // namespace
}  // namespace eng
