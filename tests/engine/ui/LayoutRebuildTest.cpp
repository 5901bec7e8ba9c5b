#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/text/TextSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

using test::UIScene;

// A row of three controlled children (a text, an image and a plain element with a layout
// element) in a group stretched over the whole canvas, so that screen changes reach it.
struct LayoutFixture {
    UIScene s{true};
    RectTransform* group = nullptr;
    HorizontalLayoutGroup* row = nullptr;
    RectTransform* label = nullptr;
    Text* text = nullptr;
    RectTransform* picture = nullptr;
    Image* image = nullptr;
    RectTransform* spacer = nullptr;
    LayoutElement* spacerElement = nullptr;

    LayoutFixture() {
        group = &s.Element("group");
        group->StretchToParent();
        row = &group->gameObject().AddComponent<HorizontalLayoutGroup>();
        row->SetChildControlWidth(true);
        row->SetChildControlHeight(true);
        label = &s.Element("label", group);
        text = &label->gameObject().AddComponent<Text>();
        text->SetFontSize(30);
        text->SetText("Hi");
        picture = &s.Element("picture", group);
        image = &picture->gameObject().AddComponent<Image>();
        image->SetSprite(SpriteOfWidth(40));
        spacer = &s.Element("spacer", group);
        spacerElement = &spacer->gameObject().AddComponent<LayoutElement>();
        spacerElement->SetPreferredWidth(50);
        spacerElement->SetPreferredHeight(20);
        s.Update();
    }

    static std::shared_ptr<Sprite> SpriteOfWidth(int width) {
        PixelCanvas pixels(width, 10, Color::White());
        // One canvas unit per sprite pixel on a canvas of 100 pixels per unit.
        return pixels.ToSprite("bar", 100.0f);
    }

    std::uint64_t rebuilds() const { return s.scene.GetSystem<UISystem>()->layoutStats().rebuilds; }
    // Left edges of the group's children, in the group's order of placement.
    std::vector<float> Lefts() const {
        std::vector<float> lefts;
        for (Transform* child : group->children()) {
            auto* rt = static_cast<RectTransform*>(child);
            if (rt->gameObject().activeInHierarchy()) {
                lefts.push_back(rt->localPosition().x + rt->rect().x);
            }
        }
        return lefts;
    }
    // Sizes and left edges of every child.
    std::vector<float> Snapshot() const {
        std::vector<float> values;
        for (Transform* child : group->children()) {
            auto* rt = static_cast<RectTransform*>(child);
            values.push_back(rt->rect().width);
            values.push_back(rt->rect().height);
            values.push_back(rt->localPosition().x);
            values.push_back(rt->localPosition().y);
        }
        return values;
    }
};

TEST(LayoutRebuild, ASteadyFrameRunsNoLayout) {
    LayoutFixture f;
    std::uint64_t before = f.rebuilds();
    std::vector<float> placed = f.Snapshot();
    for (int i = 0; i < 5; ++i) {
        f.s.Update();
    }
    EXPECT_EQ(f.rebuilds(), before);
    EXPECT_EQ(f.Snapshot(), placed);
    // Setting values to what they already are is no change either.
    f.text->SetText("Hi");
    f.spacerElement->SetPreferredWidth(50);
    f.group->SetSizeDelta(f.group->sizeDelta());
    f.row->SetSpacing(f.row->spacing());
    f.s.Update();
    EXPECT_EQ(f.rebuilds(), before);
}

struct Change {
    std::string name;
    std::function<void(LayoutFixture&)> apply;
    // False where the new layout happens to place everything as before.
    bool moves = true;
};

// Each change re-lays out the row on the next pass, exactly once: the layout's own writes
// leave nothing marked, so the frame after is steady again.
TEST(LayoutRebuild, EachKindOfChangeLaysOutOnTheNextPass) {
    const std::vector<Change> changes = {
        {"text", [](LayoutFixture& f) { f.text->SetText("A much longer label than before"); }},
        {"font size", [](LayoutFixture& f) { f.text->SetFontSize(60); }},
        {"best fit", [](LayoutFixture& f) { f.text->SetResizeTextForBestFit(true); }, false},
        {"inline sprites",
         [](LayoutFixture& f) {
             f.s.scene.GetSystem<TextSystem>()->engine().inlineSprites().Set(
                 3, InlineSpriteRegistry::MakeCoinSprite(16));
         },
         false},
        {"image sprite", [](LayoutFixture& f) { f.image->SetSprite(f.SpriteOfWidth(200)); }},
        {"image removed sprite", [](LayoutFixture& f) { f.image->SetSprite(nullptr); }},
        {"child deactivated", [](LayoutFixture& f) { f.picture->gameObject().SetActive(false); }},
        {"child added",
         [](LayoutFixture& f) {
             RectTransform& extra = f.s.Element("extra", f.group);
             extra.SetAsFirstSibling();
             extra.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(70);
         }},
        {"child removed",
         [](LayoutFixture& f) {
             f.s.scene.Destroy(f.label->gameObject());
             f.s.scene.FlushDestroyed();
         }},
        {"child reparented away", [](LayoutFixture& f) { f.picture->SetParent(f.s.root); }},
        {"children reordered", [](LayoutFixture& f) { f.spacer->SetAsFirstSibling(); }},
        {"layout element size", [](LayoutFixture& f) { f.spacerElement->SetPreferredWidth(300); }},
        {"layout element ignored", [](LayoutFixture& f) { f.spacerElement->SetIgnoreLayout(true); },
         false},
        {"layout element disabled", [](LayoutFixture& f) { f.spacerElement->SetEnabled(false); }},
        {"group setting",
         [](LayoutFixture& f) {
             f.row->SetPadding({25, 0, 0, 0});
         }},
        {"group disabled and enabled again",
         [](LayoutFixture& f) {
             f.row->SetEnabled(false);
             f.row->SetEnabled(true);
         },
         false},
        {"group reversed", [](LayoutFixture& f) { f.row->SetReverseArrangement(true); }},
        {"screen size", [](LayoutFixture&) { Screen::SetSize(300, 500); }},
        {"canvas scale", [](LayoutFixture& f) { f.s.scaler->SetScaleFactor(2.0f); }},
        {"child pivot",
         [](LayoutFixture& f) {
             f.picture->SetPivot({0, 0});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        LayoutFixture f;
        std::vector<float> before = f.Snapshot();
        std::uint64_t rebuilds = f.rebuilds();
        change.apply(f);
        f.s.Update();
        EXPECT_GT(f.rebuilds(), rebuilds);
        std::uint64_t afterChange = f.rebuilds();
        // What a full layout from scratch gives now.
        std::vector<float> laidOut = f.Snapshot();
        LayoutRebuilder::ForceRebuildLayoutImmediate(*f.s.root);
        EXPECT_EQ(f.Snapshot(), laidOut);
        if (change.moves) {
            EXPECT_NE(laidOut, before);
        }
        // Nothing moved, so nothing was marked; and the pass left nothing behind.
        f.s.Update();
        f.s.Update();
        EXPECT_EQ(f.rebuilds(), afterChange);
    }
}

TEST(LayoutRebuild, AChildActivatedAgainTakesItsPlaceBack) {
    LayoutFixture f;
    std::vector<float> three = f.Lefts();
    f.picture->gameObject().SetActive(false);
    f.s.Update();
    std::vector<float> two = f.Lefts();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FLOAT_EQ(two[1], three[1]) << "the spacer moved into the picture's place";
    f.picture->gameObject().SetActive(true);
    f.s.Update();
    EXPECT_EQ(f.Lefts(), three);
}

TEST(LayoutRebuild, AnInactiveParentActivatedLaysOutItsNewChildren) {
    // Children added while the group is inactive are placed once it shows.
    LayoutFixture f;
    f.group->gameObject().SetActive(false);
    f.s.Update();
    RectTransform& extra = f.s.Element("extra", f.group);
    extra.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(80);
    f.s.Update();
    f.group->gameObject().SetActive(true);
    f.s.Update();
    std::vector<float> lefts = f.Lefts();
    ASSERT_EQ(lefts.size(), 4u);
    RectTransform* spacer = f.spacer;
    EXPECT_FLOAT_EQ(lefts[3], spacer->localPosition().x + spacer->rect().x + spacer->rect().width);
}

TEST(LayoutRebuild, ANestedGroupIsLaidOutWithTheGroupThatHoldsIt) {
    // A column inside the row: a change deep inside marks the outer row, whose pass also
    // places the column's children.
    LayoutFixture f;
    RectTransform& column = f.s.Element("column", f.group);
    auto& v = column.gameObject().AddComponent<VerticalLayoutGroup>();
    v.SetChildControlHeight(true);
    v.SetChildControlWidth(true);
    RectTransform& cell = f.s.Element("cell", &column);
    auto& cellElement = cell.gameObject().AddComponent<LayoutElement>();
    cellElement.SetPreferredWidth(30);
    cellElement.SetPreferredHeight(40);
    f.s.Update();
    EXPECT_FLOAT_EQ(column.rect().width, 30);
    EXPECT_EQ(&LayoutRebuilder::FindLayoutRoot(cell), f.group);

    std::uint64_t before = f.rebuilds();
    cellElement.SetPreferredWidth(90);
    f.s.Update();
    EXPECT_EQ(f.rebuilds(), before + 1) << "one root for the whole nest";
    EXPECT_FLOAT_EQ(column.rect().width, 90);
    EXPECT_FLOAT_EQ(cell.rect().width, 90);
}

TEST(LayoutRebuild, AnElementOutsideAnyGroupIsItsOwnRoot) {
    UIScene s(true);
    RectTransform& label = s.Element("label");
    Text& text = label.gameObject().AddComponent<Text>();
    s.Update();
    EXPECT_EQ(&LayoutRebuilder::FindLayoutRoot(label), &label);
    // A size fitter on it follows the text.
    auto& fitter = label.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    text.SetText("x");
    s.Update();
    float narrow = label.rect().width;
    text.SetText("xxxxxxxxxxxxxxxx");
    s.Update();
    EXPECT_GT(label.rect().width, narrow * 4);
}

TEST(LayoutRebuild, ForceRebuildLayoutImmediatePlacesWithoutAPass) {
    LayoutFixture f;
    f.spacerElement->SetPreferredWidth(120);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*f.group);
    EXPECT_FLOAT_EQ(f.spacer->rect().width, 120);
}

TEST(LayoutRebuild, AMarkedRootDestroyedBeforeThePassIsSkipped) {
    LayoutFixture f;
    f.spacerElement->SetPreferredWidth(120);
    f.s.scene.Destroy(f.group->gameObject());
    std::uint64_t before = f.rebuilds();
    f.s.Update();
    EXPECT_EQ(f.rebuilds(), before);
    // Once gone, the canvas it left lays out again.
    f.s.scene.FlushDestroyed();
    f.s.Update();
    EXPECT_EQ(f.rebuilds(), before + 1);
}

// Building a screen marks many roots, each several times, before a pass runs: each is laid
// out once by that pass, and a root marked after it is queued anew.
TEST(LayoutRebuild, ManyRootsMarkedOftenAreEachLaidOutOncePerPass) {
    UIScene s(true);
    std::vector<LayoutElement*> elements;
    for (int i = 0; i < 50; ++i) {
        RectTransform& rt = s.Element("element " + std::to_string(i));
        elements.push_back(&rt.gameObject().AddComponent<LayoutElement>());
    }
    s.Update();
    UISystem& ui = *s.scene.GetSystem<UISystem>();
    const std::uint64_t before = ui.layoutStats().rebuilds;
    for (int round = 1; round <= 3; ++round) {
        for (LayoutElement* element : elements) {
            element->SetPreferredWidth(10.0f * round);
            element->SetPreferredHeight(5.0f * round);
        }
    }
    s.Update();
    EXPECT_EQ(ui.layoutStats().rebuilds, before + elements.size());
    elements.front()->SetPreferredWidth(99.0f);
    elements.back()->SetPreferredWidth(99.0f);
    s.Update();
    EXPECT_EQ(ui.layoutStats().rebuilds, before + elements.size() + 2);
    s.Update();
    EXPECT_EQ(ui.layoutStats().rebuilds, before + elements.size() + 2);
}

}  // namespace
}  // namespace eng
