/*
 * Builds small UI trees, runs a scene update and compares the resulting rectangles with
 * hand-worked numbers. The group tests go through `Row`, which makes one layout group with equal
 * 40×20 children; a test then sets the group or its children, updates, and reads positions through
 * `InParent`. The two anchor tests use the scene directly and change the static screen size to see
 * elements and the canvas scale follow. After a change to settings or screen size, the tests call
 * `Update` before they read geometry.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

using test::UIScene;

// Rectangle of a child in its parent's local space (x, y of the lower-left corner).
Rect InParent(const RectTransform& child) {
    // `rect()` is measured from the child's own pivot, so adding the local position moves it into
    // the parent's space. Scale and rotation are left out, so the result holds for unscaled,
    // unrotated children. A centred 40×20 child at (-120, 35) gives (-140, 25, 40, 20).
    Rect r = child.rect();
    Vec3 p = child.localPosition();
    return {p.x + r.x, p.y + r.y, r.width, r.height};
}

void ExpectRect(const Rect& actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// Holds the scene together with plain pointers to elements created in it. The pointers own nothing
// and are good for as long as `s` lives, so a `Row` has to stay in scope for the whole test.
struct Row {
    UIScene s{true};
    RectTransform* group = nullptr;
    std::vector<RectTransform*> children;

    // Creates the group element, adds the requested group component and then hangs `count`
    // children under it. A count of 0 leaves `children` empty for tests that add their own. Meant
    // to be called once per `Row`: a second call would append to `children` while `group` moves on
    // to the new element.
    template <typename Group>
    Group& Make(int count, Vec2 size) {
        group = &s.Element("group");
        group->SetSizeDelta(size);
        Group& g = group->gameObject().AddComponent<Group>();
        for (int i = 0; i < count; ++i) {
            RectTransform& c = s.Element("c" + std::to_string(i), group);
            // This size stays visible in the results where the group does not control its
            // children, and is replaced where it does.
            c.SetSizeDelta({40, 20});
            children.push_back(&c);
        }
        return g;
    }
};

// The group is 300×100 with its pivot at the centre: x runs from -150, y from -50.
TEST(LayoutGroups, HorizontalRowWithPaddingSpacingAndAlignment) {
    Row row;
    auto& h = row.Make<HorizontalLayoutGroup>(3, {300, 100});
    h.SetPadding({10, 10, 5, 5});
    h.SetSpacing(10);
    h.SetChildAlignment(TextAnchor::UpperLeft);
    row.s.Update();
    // Left edge -150 + 10 = -140; the top is 50 - 5 = 45, less the height 20 gives 25. Each
    // following child starts 40 + 10 = 50 further right.
    ExpectRect(InParent(*row.children[0]), {-140, 25, 40, 20});
    ExpectRect(InParent(*row.children[1]), {-90, 25, 40, 20});
    ExpectRect(InParent(*row.children[2]), {-40, 25, 40, 20});

    // Centred: the row of 140 sits in the middle of the 280 inside the padding.
    h.SetChildAlignment(TextAnchor::MiddleCenter);
    row.s.Update();
    ExpectRect(InParent(*row.children[0]), {-70, -10, 40, 20});
    ExpectRect(InParent(*row.children[2]), {30, -10, 40, 20});

    // Controlled and expanded: the children share the width and fill the height.
    h.SetChildControlWidth(true);
    h.SetChildControlHeight(true);
    h.SetChildForceExpandWidth(true);
    h.SetChildForceExpandHeight(true);
    row.s.Update();
    // Padding leaves 280 of the 300, and two gaps of 10 leave 260 for three children, about 86.67
    // each. The height is 100 - 5 - 5 = 90, from -45 to 45.
    float w = (280.0f - 20.0f) / 3.0f;
    ExpectRect(InParent(*row.children[0]), {-140, -45, w, 90});
    ExpectRect(InParent(*row.children[1]), {-140 + w + 10, -45, w, 90});
}

// Walks through both sides of the sharing rule: first more room than the preferred sizes need,
// then less. The third child is outside the layout and must neither take room nor be resized.
TEST(LayoutGroups, ControlledChildrenGetMinimumPreferredThenFlexibleSpace) {
    Row row;
    auto& h = row.Make<HorizontalLayoutGroup>(3, {300, 100});
    h.SetChildControlWidth(true);
    auto& fixed = row.children[0]->gameObject().AddComponent<LayoutElement>();
    fixed.SetPreferredWidth(60);
    auto& flex = row.children[1]->gameObject().AddComponent<LayoutElement>();
    flex.SetPreferredWidth(40);
    flex.SetFlexibleWidth(1);
    auto& ignored = row.children[2]->gameObject().AddComponent<LayoutElement>();
    ignored.SetIgnoreLayout(true);
    row.s.Update();
    EXPECT_NEAR(row.children[0]->rect().width, 60, 0.01f);
    // The preferred sizes 60 + 40 leave 200 spare. The first child claims no flexible share, so
    // the whole 200 goes to this one: 40 + 200.
    EXPECT_NEAR(row.children[1]->rect().width, 240, 0.01f);  // 300 - 60
    // It starts right after the first child: -150 + 60, with no spacing set.
    EXPECT_NEAR(InParent(*row.children[1]).x, -90, 0.01f);
    EXPECT_NEAR(row.children[2]->rect().width, 40, 0.01f);  // left as it was

    // Too little room: between minimum and preferred sizes in proportion.
    fixed.SetMinWidth(20);
    flex.SetMinWidth(20);
    flex.SetFlexibleWidth(-1);
    row.group->SetSizeDelta({70, 100});
    row.s.Update();
    // min 40, preferred 100, 70 available: halfway.
    EXPECT_NEAR(row.children[0]->rect().width, 40, 0.01f);
    EXPECT_NEAR(row.children[1]->rect().width, 30, 0.01f);
}

TEST(LayoutGroups, VerticalColumnStacksTopDownAndReportsItsPreferredHeight) {
    Row row;
    auto& v = row.Make<VerticalLayoutGroup>(3, {100, 300});
    v.SetSpacing(5);
    v.SetPadding({0, 0, 10, 10});
    v.SetReverseArrangement(false);
    row.s.Update();
    // The column starts at the top edge: 150 - 10 - 20 = 120, and the next child lies 20 + 5 lower
    // at 95. The x of -50 is the group's left edge, as there is no side padding.
    ExpectRect(InParent(*row.children[0]), {-50, 120, 40, 20});
    ExpectRect(InParent(*row.children[1]), {-50, 95, 40, 20});
    // The preferred height comes from the contents, 90, and does not depend on the group's present
    // height of 300.
    EXPECT_NEAR(v.preferredHeight(), 10 + 20 * 3 + 5 * 2 + 10, 0.01f);

    // A content size fitter takes the preferred height.
    auto& fitter = row.group->gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    row.s.Update();
    EXPECT_NEAR(row.group->rect().height, 90, 0.01f);
    // Deactivated children leave the column.
    row.children[1]->gameObject().SetActive(false);
    row.s.Update();
    // Both the child and one gap go: 10 + 20 + 5 + 20 + 10 = 65.
    EXPECT_NEAR(row.group->rect().height, 65, 0.01f);
    // The pivot is central, so the shrunken group's top is at 65 / 2 = 32.5. The third child moves
    // up into the second place, at -22.5.
    ExpectRect(InParent(*row.children[2]), {-50, 32.5f - 10 - 20 - 5 - 20, 40, 20});
}

TEST(LayoutGroups, GridFillsRowsFromTheStartCornerWithFixedColumns) {
    Row row;
    auto& g = row.Make<GridLayoutGroup>(5, {300, 300});
    // The cell size replaces the children's own 40×20, which is why the checks below expect 50×40.
    g.SetCellSize({50, 40});
    g.SetSpacing({10, 5});
    g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g.SetConstraintCount(2);
    row.s.Update();
    // Upper-left start: (col, row) = (i % 2, i / 2).
    ExpectRect(InParent(*row.children[0]), {-150, 110, 50, 40});
    ExpectRect(InParent(*row.children[1]), {-90, 110, 50, 40});
    ExpectRect(InParent(*row.children[2]), {-150, 65, 50, 40});
    ExpectRect(InParent(*row.children[4]), {-150, 20, 50, 40});
    // Two columns take 50 * 2 + 10, and five children need three rows: 40 * 3 + 5 * 2.
    EXPECT_NEAR(g.preferredWidth(), 110, 0.01f);
    EXPECT_NEAR(g.preferredHeight(), 130, 0.01f);

    // The corner and the alignment do different jobs. The alignment moves the 110-wide block to
    // the right edge, from 40 to 150; the corner puts child 0 into its right-hand cell at 100 and
    // child 1 to the left at 40.
    g.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    g.SetChildAlignment(TextAnchor::UpperRight);
    row.s.Update();
    ExpectRect(InParent(*row.children[0]), {100, 110, 50, 40});
    ExpectRect(InParent(*row.children[1]), {40, 110, 50, 40});

    // Flexible: as many columns as fit the width (300 → 5 of 60).
    g.SetConstraint(GridLayoutGroup::Constraint::Flexible);
    g.SetStartCorner(GridLayoutGroup::Corner::UpperLeft);
    g.SetChildAlignment(TextAnchor::UpperLeft);
    row.s.Update();
    // Five cells need 5 * 50 + 4 * 10 = 290, as the last has no gap after it; six would need 350.
    // Child 4 thus sits in the first row at -150 + 4 * 60 = 90.
    ExpectRect(InParent(*row.children[4]), {90, 110, 50, 40});
}

TEST(LayoutGroups, TextOffersItsPreferredSizeToTheGroup) {
    Row row;
    // No ready-made children: the label below is the group's single child. The 1000 units leave
    // ample room, so the longer text is not squeezed.
    auto& h = row.Make<HorizontalLayoutGroup>(0, {1000, 100});
    h.SetChildControlWidth(true);
    RectTransform& label = row.s.Element("label", row.group);
    Text& text = label.gameObject().AddComponent<Text>();
    text.SetFontSize(30);
    text.SetText("Hello");
    row.s.Update();
    float shortWidth = label.rect().width;
    text.SetText("Hello there, world");
    row.s.Update();
    // Glyph widths depend on the font, so the checks are loose bounds: the second text has 18
    // characters against 5 and must be more than twice as wide.
    EXPECT_GT(shortWidth, 30);
    EXPECT_GT(label.rect().width, shortWidth * 2);
}

TEST(Anchors, StretchedElementsFollowTheWindowSize) {
    UIScene s(true);
    RectTransform& bar = s.Element("bar");
    bar.SetAnchors({0, 1}, {1, 1});  // across the top
    bar.SetPivot({0.5f, 1});
    // Along a stretched axis the size is added to the anchor span: 540 - 40 = 500 wide, which
    // leaves 20 on each side. Vertically the anchors coincide, so 100 is the height itself.
    bar.SetSizeDelta({-40, 100});
    bar.SetAnchoredPosition({0, -10});
    RectTransform& fill = s.Element("fill", &bar);
    fill.StretchToParent();
    RectTransform& corner = s.Element("corner");
    corner.SetAnchors({1, 0}, {1, 0});
    corner.SetSizeDelta({50, 50});
    // With a 50×50 box and a central pivot, 25 inwards from the corner makes it touch both screen
    // edges.
    corner.SetAnchoredPosition({-25, 25});
    s.Update();
    auto c = bar.GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right. The pivot is on the bar's top edge,
    // so its top lies at 960 - 10 = 950.
    EXPECT_NEAR(c[0].x, 20, 0.01f);
    EXPECT_NEAR(c[2].x, 520, 0.01f);
    EXPECT_NEAR(c[2].y, 950, 0.01f);
    EXPECT_NEAR(fill.rect().width, 500, 0.01f);

    Screen::SetSize(800, 600);
    s.Update();
    c = bar.GetWorldCorners();
    EXPECT_NEAR(c[0].x, 20, 0.01f);
    EXPECT_NEAR(c[2].x, 780, 0.01f);
    EXPECT_NEAR(c[2].y, 590, 0.01f);
    EXPECT_NEAR(fill.rect().width, 760, 0.01f);
    auto k = corner.GetWorldCorners();
    EXPECT_NEAR(k[2].x, 800, 0.01f);
    EXPECT_NEAR(k[0].y, 0, 0.01f);
}

TEST(Anchors, ReferenceResolutionScalesTheCanvas) {
    UIScene s;  // 1080×1920 reference, match width
    // Width decides: 540 / 1080 = 0.5. The root is then measured in reference units, 540 / 0.5 by
    // 960 / 0.5.
    EXPECT_NEAR(s.canvas->scaleFactor(), 0.5f, 1e-5f);
    EXPECT_NEAR(s.root->rect().width, 1080, 0.01f);
    EXPECT_NEAR(s.root->rect().height, 1920, 0.01f);
    // A wider screen with match height: the height decides.
    Screen::SetSize(1080, 960);
    s.scaler->SetMatchWidthOrHeight(1.0f);
    s.Update();
    // 960 / 1920 = 0.5, and the root's width becomes 1080 / 0.5 = 2160.
    EXPECT_NEAR(s.canvas->scaleFactor(), 0.5f, 1e-5f);
    EXPECT_NEAR(s.root->rect().width, 2160, 0.01f);
    // Half way between width (1.0) and height (0.5) in log space.
    s.scaler->SetMatchWidthOrHeight(0.5f);
    s.Update();
    // The mean of log2(1) = 0 and log2(0.5) = -1 is -0.5, and 2^-0.5 is about 0.7071. A plain
    // average would give 0.75, which the tolerance rejects.
    EXPECT_NEAR(s.canvas->scaleFactor(), std::sqrt(0.5f), 1e-4f);
}

}  // namespace
}  // namespace eng
