/*
 * Feeds hand-made hit lists to FindMergePartner and checks which object it picks for a dragged
 * one. Named replaces real board objects: it answers only whether it accepts another object and
 * whether it merges at all, and its other overrides do nothing. The expected results pin one rule:
 * order the hits by distance from the ghost, leave out the farthest, and take the first of the
 * rest that the dragged object accepts.
 */
#include "game/board/drag/MergePartner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/items/IMerge.h"

namespace kyv {
namespace {

// A board object that accepts the objects whose names are listed.
class Named : public IMerge {
  public:
    Named(std::string name, std::vector<const Named*> accepts = {}, bool mergeable = true)
        : name(std::move(name)), accepts_(std::move(accepts)), mergeable_(mergeable) {}
    std::string name;

    void OnBeginDrag() override {}
    void OnEndDrag() override {}
    void Merge(bool) override {}
    void Remove(bool) override {}
    void RecybleBinRemove() override {}
    // Acceptance is by identity and one-way. The partners below have empty lists, so a match comes
    // about only when the dragged object is the one asked.
    bool IsSameTypeItem(IMerge* other) override {
        for (const Named* n : accepts_) {
            if (n == other) {
                return true;
            }
        }
        return false;
    }
    bool IsMergeable() const override { return mergeable_; }
    void Accept(const Named* other) { accepts_.push_back(other); }

  private:
    std::vector<const Named*> accepts_;
    bool mergeable_;
};

TEST(MergePartner, OnlyTheNearestCountMinusOneHitsAreExamined) {
    Named partner("partner");
    Named partner2("partner2");
    Named other("other");
    Named dragged("dragged", {&partner, &partner2});
    // Its list does contain the partner, so only the false flag can explain that it finds nothing.
    Named box("box", {&partner}, false);
    const eng::Vec2 at{0.0f, 0.0f};
    auto hit = [](IMerge* item, float x) { return MergeCandidate{item, {x, 0.0f}}; };

    struct Case {
        const char* name;
        Named* dragged;
        std::vector<MergeCandidate> hits;
        const Named* expected;
    };
    // One hit leaves nothing to examine, two leave one and three leave two. With the partner at
    // 0.9 and another object at 0.2, only the one at 0.2 is looked at, and the result is null.
    const Case cases[] = {
        {"no hit", &dragged, {}, nullptr},
        {"the partner alone is one hit: nothing", &dragged, {hit(&partner, 0.1f)}, nullptr},
        {"the partner and a farther object",
         &dragged,
         {hit(&other, 0.9f), hit(&partner, 0.2f)},
         &partner},
        {"the partner is the farthest of two: never examined",
         &dragged,
         {hit(&partner, 0.9f), hit(&other, 0.2f)},
         nullptr},
        {"a wall (no board object) counts as a hit",
         &dragged,
         {hit(nullptr, 3.0f), hit(&partner, 0.5f)},
         &partner},
        {"the nearer of two partners",
         &dragged,
         {hit(&partner, 0.6f), hit(&partner2, -0.3f), hit(&other, 2.0f)},
         &partner2},
        {"the nearer partner by distance, not the side",
         &dragged,
         {hit(&partner2, -0.6f), hit(&partner, 0.5f), hit(&other, 2.0f)},
         &partner},
        {"equal distances keep the query's order",
         &dragged,
         {hit(&partner2, 0.5f), hit(&partner, -0.5f), hit(&other, 2.0f)},
         &partner2},
        {"an object that does not merge (a box) finds nothing",
         &box,
         {hit(&partner, 0.1f), hit(&other, 2.0f)},
         nullptr},
        {"the dragged object itself under the ghost is no partner",
         &dragged,
         {hit(&dragged, 0.0f), hit(&other, 0.4f), hit(&partner, 0.8f)},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IMerge* found = FindMergePartner(*c.dragged, at, c.hits);
        // The cast to Named for the message holds because each hit in the table that is not null
        // is a Named.
        EXPECT_EQ(found, static_cast<const IMerge*>(c.expected))
            << (found != nullptr ? static_cast<Named*>(found)->name : "none");
    }
}

TEST(MergePartner, DistanceIsPlanarFromTheGhost) {
    Named partner("partner");
    Named other("other");
    Named dragged("dragged", {&partner});
    // The partner is nearer in the plane although its y differs most.
    const std::vector<MergeCandidate> hits = {{&other, {5.0f, 5.0f}}, {&partner, {4.0f, 3.2f}}};
    // From (4, 4) the partner is 0.8 away and the other object about 1.41, so the partner is
    // examined.
    EXPECT_EQ(FindMergePartner(dragged, {4.0f, 4.0f}, hits), &partner);
    // From (5, 5.2) the other object is 0.2 away and the partner about 2.24, which makes the
    // partner the one left out.
    EXPECT_EQ(FindMergePartner(dragged, {5.0f, 5.2f}, hits), nullptr) << "now the farthest";
}

}  // namespace
}  // namespace kyv
