#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace eng {
namespace {

// A transform that writes down the hierarchy hooks it hears, into one shared journal.
class JournalTransform : public Transform {
  public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    void OnTransformChildrenChanged() override { Note("children"); }
    void OnTransformParentChanged() override { Note("parent"); }
    void OnActiveInHierarchyChanged() override { Note("active"); }

  private:
    void Note(const char* hook) { Journal().push_back(gameObject().name() + " " + hook); }
};

struct HookScene {
    HookScene() {
        a = &Make("a", nullptr);
        b = &Make("b", nullptr);
        child = &Make("child", a);
        other = &Make("other", a);
        JournalTransform::Journal().clear();
    }
    ~HookScene() { JournalTransform::Journal().clear(); }

    Transform& Make(const std::string& name, Transform* parent) {
        return scene.CreateGameObjectWith<JournalTransform>(name, parent).transform();
    }
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(JournalTransform::Journal());
        return taken;
    }

    Scene scene;
    Transform* a = nullptr;
    Transform* b = nullptr;
    Transform* child = nullptr;
    Transform* other = nullptr;
};

using Journal = std::vector<std::string>;

TEST(TransformHooks, ChildrenAddedMovedAndRemovedTellTheirParents) {
    HookScene s;
    // A new object also becomes active in the hierarchy.
    s.Make("new", s.b);
    EXPECT_EQ(s.Take(), (Journal{"new active", "b children"}));

    s.child->SetParent(s.b);
    EXPECT_EQ(s.Take(), (Journal{"a children", "b children", "child parent"}));

    s.other->SetAsFirstSibling();
    EXPECT_EQ(s.Take(), (Journal{"a children"}));
    s.child->SetAsFirstSibling();  // among b's children
    EXPECT_EQ(s.Take(), (Journal{"b children"}));

    s.scene.Destroy(s.other->gameObject());
    EXPECT_EQ(s.Take(), Journal{}) << "a destroyed child leaves at the end of the frame";
    s.scene.FlushDestroyed();
    EXPECT_EQ(s.Take(), (Journal{"a children"}));

    // A root moved among the roots has no parent to tell.
    s.a->SetAsLastSibling();
    EXPECT_EQ(s.Take(), Journal{});
}

TEST(TransformHooks, OnlyTheTopOfASubtreeHearsItsActivityChange) {
    HookScene s;
    s.a->gameObject().SetActive(false);
    EXPECT_EQ(s.Take(), (Journal{"a active"}));
    s.a->gameObject().SetActive(true);
    EXPECT_EQ(s.Take(), (Journal{"a active"}));
    // Switching off a child of an inactive parent changes nothing in the hierarchy.
    s.a->gameObject().SetActive(false);
    s.Take();
    s.child->gameObject().SetActive(false);
    EXPECT_EQ(s.Take(), Journal{});
}

}  // namespace
}  // namespace eng
