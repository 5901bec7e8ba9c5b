/*
 * Builds the sticker page's UI tree in code and swaps it in for the page of the same name. The
 * entry point finds the screen, its tab controller and the page container, removes the old page,
 * builds the new one and registers it with the controller. Each object is created under a parent
 * that already exists, and the tab keeps weak references to the parts it needs. The pooled pieces
 * are not built with the page: the tab receives prefabs whose lambdas build one piece per call.
 */
#include "game/sticker/tab/StickerTabBuilder.h"

#include <string>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/sticker/tab/StickerImage.h"
#include "game/sticker/tab/StickerUI.h"
#include "game/sticker/tab/TabSticker.h"
#include "game/sticker/tab/ThemeDragHandle.h"
#include "game/ui/animation/HintHand.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/tabs/BaseTabController.h"

namespace kyv {
namespace {

using eng::Color;
using eng::GameObject;
using eng::RectTransform;
using eng::Scene;
using eng::Transform;
using eng::Vec2;
using uiparts::AddImage;
using uiparts::PlacedAt;
using uiparts::Stretched;
using uiparts::UiObject;

// Sets both the bar's height and the bottom margin of the picture field, so the field stays 30
// units above the bar when this changes.
constexpr float kBarHeight = 330.0f;
// The bar sticker's prefab and the tab's `stickerUIWidth` both take this value, which keeps the
// real width and the one the tab is told equal.
constexpr float kBarStickerSize = 260.0f;
// Names the new page and is also the key by which the old one is found. If the two differed, the
// old page would stay in the tree beside the new one.
constexpr const char* kPageName = "TabSticker";

// The label fills its parent and ignores raycasts, so a press on the text goes to the button or
// graphic beneath it.
eng::Text& AddLabel(Scene& scene, Transform* parent, const std::string& content, float size,
                    Color color) {
    RectTransform& rect = Stretched(scene, "Text", parent);
    auto& text = rect.gameObject().AddComponent<eng::Text>();
    text.SetText(content);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(eng::TextAnchor::MiddleCenter);
    text.SetFontStyle(eng::FontStyle::Bold);
    text.SetRaycastTarget(false);
    return text;
}

// With the aspect ratio off, the sprite stretches to whatever size the rectangle is given. The
// bar's sticker and shadow turn it back on after this call.
eng::Image& Picture(RectTransform& rect) {
    auto& image = rect.gameObject().AddComponent<eng::Image>();
    image.SetPreserveAspect(false);
    image.SetRaycastTarget(false);
    return image;
}

// `label` is an output: it receives the new text, so that the caller can restyle it or keep a
// reference.
eng::Button& AddButton(Scene& scene, RectTransform& rect, UiArt& art, Color color,
                       eng::Text*& label, const std::string& caption) {
    eng::Button& button = uiparts::AddButton(rect, art.Button(), color);
    label = &AddLabel(scene, &rect, caption, 64, Color::White());
    return button;
}

// A button that says what it does on its upper line and shows the amount (`label`) below.
eng::Button& AddAmountButton(Scene& scene, RectTransform& rect, UiArt& art, Color color,
                             const std::string& word, eng::Text*& label) {
    eng::Button& button = uiparts::AddButton(rect, art.Button(), color);
    // The two lines share the button's height at its middle. On a button 170 high the word spans
    // 81 to 158 and the amount 16 to 89, so the boxes overlap by 8 units; the text is centred in
    // each.
    RectTransform& upper = Stretched(scene, "Word", &rect);
    upper.SetAnchors({0, 0.5f}, {1, 1});
    upper.SetOffsetMin({0, -4});
    upper.SetOffsetMax({0, -12});
    AddLabel(scene, &upper, word, 46, Color::White());
    RectTransform& lower = Stretched(scene, "Amount", &rect);
    lower.SetAnchors({0, 0}, {1, 0.5f});
    lower.SetOffsetMin({0, 16});
    lower.SetOffsetMax({0, 4});
    // The sprite tag draws an icon from the label's sprite asset. That asset is not set here, so
    // the caller has to assign it.
    label = &AddLabel(scene, &lower, "<sprite=0>0", 60, Color::White());
    return button;
}

// One pooled picture: an outline slot, a placed sticker or a copy in flight.
eng::Prefab StickerImagePrefab() {
    // The 100 by 100 size is only a start: a dragged copy, for one, is resized to its sticker's
    // own size. Users reach the picture and its rectangle through the two weak references, so both
    // must be wired here.
    return eng::Prefab("StickerImage", [](Scene& scene, Transform* parent) -> GameObject& {
        RectTransform& rect = PlacedAt(scene, "StickerImage", parent, {0.5f, 0.5f}, {100, 100}, {});
        eng::Image& image = Picture(rect);
        auto& sticker = rect.gameObject().AddComponent<StickerImage>();
        sticker.image = eng::WeakRef<eng::Image>(&image);
        sticker.rectTransform = eng::WeakRef<RectTransform>(&rect);
        return rect.gameObject();
    });
}

eng::Prefab StickerNumberPrefab(std::shared_ptr<UiArt> art) {
    // The lambda holds its own shared pointer to the art, because pieces are spawned long after
    // the builder has returned. The art therefore lives at least as long as the prefab.
    return eng::Prefab("StickerNumber", [art](Scene& scene, Transform* parent) -> GameObject& {
        RectTransform& rect = PlacedAt(scene, "StickerNumber", parent, {0.5f, 0.5f}, {64, 64}, {});
        AddImage(rect, art->Circle(), UiPalette::Berry().WithAlpha(0.85f), false);
        eng::Text& text = AddLabel(scene, &rect, "", 40, Color::White());
        auto& number = rect.gameObject().AddComponent<StickerNumber>();
        number.number = eng::WeakRef<eng::Text>(&text);
        return rect.gameObject();
    });
}

// A handful of stars around a point, popped and faded by their effect.
template <typename Effect>
RectTransform& Stars(Scene& scene, const std::string& name, Transform* parent, UiArt& art,
                     float radius, float starSize, int count) {
    RectTransform& rect = PlacedAt(scene, name, parent, {0.5f, 0.5f}, {0, 0}, {});
    for (int i = 0; i < count; ++i) {
        // Spreads the stars evenly round the circle. With 6 stars the step is 60 degrees, so star
        // 1 at radius 70 sits at about (35, 60.6).
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        RectTransform& star = PlacedAt(scene, "Star", &rect, {0.5f, 0.5f}, {starSize, starSize},
                                       {radius * std::cos(angle), radius * std::sin(angle)});
        // Hidden by its alpha alone: the burst brings the alpha back, so the star keeps its
        // colour (a clear black would burst as a black star).
        const Color colour = i % 2 == 0 ? UiPalette::Sun() : Color::White();
        AddImage(star, art.StarIcon(), colour.WithAlpha(0.0f), false);
    }
    // The effect must sit on the direct parent of the stars, since its burst walks only the
    // immediate children of its own object.
    rect.gameObject().AddComponent<Effect>();
    return rect;
}

eng::Prefab SparklePrefab(std::shared_ptr<UiArt> art) {
    return eng::Prefab("StickerSparkle", [art](Scene& scene, Transform* parent) -> GameObject& {
        return Stars<StickerSparkle>(scene, "StickerSparkle", parent, *art, 70.0f, 44.0f, 6)
            .gameObject();
    });
}

eng::Prefab BarStickerPrefab(std::shared_ptr<UiArt> art) {
    return eng::Prefab("StickerUI", [art](Scene& scene, Transform* parent) -> GameObject& {
        RectTransform& rect = UiObject(scene, "StickerUI", parent);
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta({kBarStickerSize, kBarStickerSize});
        // An invisible graphic that makes the whole square respond to the pointer; the shadow and
        // sticker pictures ignore raycasts.
        auto& hit = rect.gameObject().AddComponent<eng::Image>();
        hit.SetColor(Color::Clear());
        hit.SetRaycastTarget(true);
        RectTransform& shadowRect = Stretched(scene, "Shadow", &rect);
        // Uneven insets push the shadow off centre. In a 260 square it spans 30 to 246 across and
        // 14 to 230 up, so its centre lies 8 units right of and 8 below the sticker's.
        shadowRect.SetOffsetMin({30, 14});
        shadowRect.SetOffsetMax({-14, -30});
        eng::Image& shadow = Picture(shadowRect);
        shadow.SetPreserveAspect(true);
        shadow.SetColor(Color::FromRgba8(40, 20, 60, 70));
        RectTransform& stickerRect = PlacedAt(scene, "Sticker", &rect, {0.5f, 0.5f},
                                              {kBarStickerSize - 40, kBarStickerSize - 40}, {});
        eng::Image& sticker = Picture(stickerRect);
        sticker.SetPreserveAspect(true);
        RectTransform& badge = PlacedAt(scene, "Count", &rect, {0, 1}, {70, 70}, {40, -40});
        AddImage(badge, art->Circle(), UiPalette::Berry(), false);
        eng::Text& count = AddLabel(scene, &badge, "", 40, Color::White());
        auto& view = rect.gameObject().AddComponent<StickerUI>();
        view.cacheRect = eng::WeakRef<RectTransform>(&rect);
        view.stickerImg = eng::WeakRef<eng::Image>(&sticker);
        view.shadowImg = eng::WeakRef<eng::Image>(&shadow);
        view.stickerCount = eng::WeakRef<eng::Text>(&count);
        return rect.gameObject();
    });
}

TabSticker& BuildPage(Scene& scene, Transform* pages, std::shared_ptr<UiArt> art) {
    RectTransform& page = Stretched(scene, kPageName, pages);
    auto& tab = page.gameObject().AddComponent<TabSticker>();
    tab.mainRect = eng::WeakRef<RectTransform>(&page);
    tab.stickerUI = BarStickerPrefab(art);
    tab.stickerImagePrefab = StickerImagePrefab();
    tab.stickerNumberPrefab = StickerNumberPrefab(art);
    tab.stickerSparklePrefab = SparklePrefab(art);
    tab.stickerUIWidth = kBarStickerSize;

    RectTransform& field = Stretched(scene, "ThemeField", &page);
    // The bottom margin comes to 360 units: the bar's 330 plus a gap of 30.
    field.SetOffsetMin({40, kBarHeight + 30});
    field.SetOffsetMax({-40, -120});
    tab.mainThemeFieldRect = eng::WeakRef<RectTransform>(&field);
    RectTransform& area = Stretched(scene, "DragArea", &field);
    area.gameObject().AddComponent<eng::RectMask2D>();
    // Shows nothing, but gives the area a surface that the pointer can hit even where no picture
    // lies.
    auto& areaHit = area.gameObject().AddComponent<eng::Image>();
    areaHit.SetColor(Color::Clear());
    areaHit.SetRaycastTarget(true);
    RectTransform& content = Stretched(scene, "Content", &area);
    // The handle sits on the fixed, masked area while its `rectTransform` is the content inside.
    // Whatever should move with the picture must therefore be a child of the content, as the
    // border, numbers and fireworks are.
    auto& handle = area.gameObject().AddComponent<ThemeDragHandle>();
    handle.rectTransform = eng::WeakRef<RectTransform>(&content);
    handle.dragArea = eng::WeakRef<RectTransform>(&area);
    tab.themeDragHandle = eng::WeakRef<ThemeDragHandle>(&handle);

    // The border, white picture, slots, numbers and colour picture all start with zero size. They
    // cover no area until they are sized.
    RectTransform& border = PlacedAt(scene, "Border", &content, {0.5f, 0.5f}, {0, 0}, {});
    eng::Image& borderImage = Picture(border);
    borderImage.SetColor(Color::FromRgba8(205, 196, 222));
    tab.imageBorder = eng::WeakRef<eng::Image>(&borderImage);
    RectTransform& white = PlacedAt(scene, "WhitePicture", &content, {0.5f, 0.5f}, {0, 0}, {});
    tab.imageThemeBg = eng::WeakRef<eng::Image>(&Picture(white));
    handle.fitRect = eng::WeakRef<RectTransform>(&white);
    // Clips the slots, which are children of the white picture. A sticker reaching over the edge
    // is cut there.
    white.gameObject().AddComponent<eng::RectMask2D>();
    RectTransform& slots = PlacedAt(scene, "Slots", &white, {0.5f, 0.5f}, {0, 0}, {});
    tab.stickerContainer = eng::WeakRef<RectTransform>(&slots);
    // The numbers hang under the content and not under the white picture, so that picture's mask
    // does not cut a label lying on its edge. The drag area's mask still applies.
    RectTransform& numbers = PlacedAt(scene, "Numbers", &content, {0.5f, 0.5f}, {0, 0}, {});
    tab.numberContainer = eng::WeakRef<RectTransform>(&numbers);
    RectTransform& colour = PlacedAt(scene, "ColourPicture", &content, {0.5f, 0.5f}, {0, 0}, {});
    eng::Image& fill = Picture(colour);
    // The colour picture is revealed from left to right by its fill amount. It starts at 0, so
    // none of it shows; at 0.5 the left half would.
    fill.SetType(eng::Image::Type::Filled);
    fill.SetFillMethod(eng::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(static_cast<int>(eng::Image::OriginHorizontal::Left));
    fill.SetFillAmount(0.0f);
    tab.imageThemeFill = eng::WeakRef<eng::Image>(&fill);
    RectTransform& fireworks =
        Stars<StickerFireworks>(scene, "Fireworks", &content, *art, 380.0f, 90.0f, 10);
    // Hidden until needed: playing the effect activates the object again.
    fireworks.gameObject().SetActive(false);
    tab.fireworkParticle =
        eng::WeakRef<StickerFireworks>(fireworks.gameObject().GetComponent<StickerFireworks>());

    RectTransform& info = PlacedAt(scene, "InfoTxt", &page, {0.5f, 1}, {420, 90}, {0, -60});
    AddImage(info, art->Button(), Color::FromRgba8(255, 255, 255, 200), true);
    tab.infoTxt = eng::WeakRef<eng::Text>(&AddLabel(scene, &info, "0/0", 52, UiPalette::Ink()));

    RectTransform& back = PlacedAt(scene, "BtnBack", &page, {0, 1}, {200, 100}, {130, -60});
    // Filled in through the reference parameter by the call below, so it is set by the time the
    // font size is lowered from 64 to 48.
    eng::Text* backLabel = nullptr;
    tab.btnBack = eng::WeakRef<eng::Button>(
        &AddButton(scene, back, *art, UiPalette::Mint(), backLabel, "Back"));
    backLabel->SetFontSize(48);

    RectTransform& banner =
        PlacedAt(scene, "TutorialBanner", &page, {0.5f, 1}, {900, 90}, {0, -160});
    AddImage(banner, art->Button(), UiPalette::Sun(), true);
    AddLabel(scene, &banner, "Drag each sticker onto its number", 44, UiPalette::Ink());
    banner.gameObject().SetActive(false);
    tab.tutorialBanner = eng::WeakRef<GameObject>(&banner.gameObject());

    RectTransform& bar = UiObject(scene, "BottomBar", &page);
    // Pinned to the bottom edge with the pivot there too, so the bar grows upwards. A width delta
    // of 0 makes it exactly as wide as the page.
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetPivot({0.5f, 0});
    bar.SetSizeDelta({0, kBarHeight});
    AddImage(bar, art->Panel(), Color::FromRgba8(255, 255, 255, 170), true);
    auto& group = bar.gameObject().AddComponent<eng::CanvasGroup>();
    tab.bottomBarRect = eng::WeakRef<RectTransform>(&bar);
    tab.canvasSticker = eng::WeakRef<eng::CanvasGroup>(&group);
    RectTransform& viewport = Stretched(scene, "Scroll", &bar);
    viewport.gameObject().AddComponent<eng::RectMask2D>();
    auto& scroll = viewport.gameObject().AddComponent<eng::ScrollRect>();
    // Both axes start locked, so the bar cannot scroll until horizontal movement is switched on.
    scroll.SetVertical(false);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(eng::ScrollRect::MovementType::Clamped);
    RectTransform& holder = Stretched(scene, "Holder", &viewport);
    // With the pivot at the left edge, a change of width extends the holder to the right and
    // leaves the first sticker's side in place.
    holder.SetPivot({0, 0.5f});
    auto& layout = holder.gameObject().AddComponent<eng::HorizontalLayoutGroup>();
    layout.SetChildAlignment(eng::TextAnchor::MiddleCenter);
    // The layout only positions the stickers. Their size stays as the prefab set it, because
    // neither control nor forced expansion is on.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    auto& fitter = holder.gameObject().AddComponent<eng::ContentSizeFitter>();
    fitter.SetHorizontalFit(eng::ContentSizeFitter::FitMode::PreferredSize);
    // While the fitter is off, the holder keeps the viewport's width and the layout centres the
    // stickers in it. Once enabled, it sizes the holder to its contents, which can then be wider
    // than the viewport.
    fitter.SetEnabled(false);
    scroll.SetContent(&holder);
    tab.scrollRect = eng::WeakRef<eng::ScrollRect>(&scroll);
    tab.stickerUIHolder = eng::WeakRef<RectTransform>(&holder);
    tab.scrollContentLayout = eng::WeakRef<eng::HorizontalLayoutGroup>(&layout);
    tab.scrollContentFitter = eng::WeakRef<eng::ContentSizeFitter>(&fitter);

    RectTransform& claim = PlacedAt(scene, "BtnClaim", &page, {0.5f, 0}, {440, 170}, {0, 170});
    eng::Text* claimLabel = nullptr;
    tab.btnClaim = eng::WeakRef<eng::Button>(
        &AddAmountButton(scene, claim, *art, UiPalette::Accent(), "Claim", claimLabel));
    // The claim and the reward pay gems: their amounts show the gem icon.
    const auto gemIcons = art->CurrencyIcons().TextIcons(CurrencyTypes::Gem);
    claimLabel->SetSpriteAsset(gemIcons);
    tab.claimTxt = eng::WeakRef<eng::Text>(claimLabel);
    claim.gameObject().SetActive(false);
    // Shares the claim button's anchor and size but sits 200 units higher. As both are 170 high, a
    // gap of 30 remains between them.
    RectTransform& reward = PlacedAt(scene, "BtnReward", &page, {0.5f, 0}, {440, 170}, {0, 370});
    eng::Text* rewardLabel = nullptr;
    tab.btnReward = eng::WeakRef<eng::Button>(
        &AddAmountButton(scene, reward, *art, UiPalette::Berry(), "Claim x2", rewardLabel));
    rewardLabel->SetSpriteAsset(gemIcons);
    tab.rewardTxt = eng::WeakRef<eng::Text>(rewardLabel);
    RectTransform& adBadge = PlacedAt(scene, "Ad", &reward, {1, 1}, {100, 64}, {-30, -10});
    AddImage(adBadge, art->Button(), UiPalette::Sun(), true);
    AddLabel(scene, &adBadge, "AD", 36, UiPalette::Ink());
    // The ad badge is a child of this button, so it is hidden and shown along with it.
    reward.gameObject().SetActive(false);

    RectTransform& hand = PlacedAt(scene, "TutorialHand", &page, {0.5f, 0.5f}, {120, 120}, {});
    AddImage(hand, art->Circle(), Color::FromRgba8(255, 255, 255, 220), false);
    RectTransform& tip = PlacedAt(scene, "Tip", &hand, {0.5f, 0.5f}, {60, 60}, {});
    AddImage(tip, art->Circle(), UiPalette::Accent(), false);
    auto& hint = hand.gameObject().AddComponent<HintHand>();
    // The hand starts hidden; its tip is a child and follows it.
    hand.gameObject().SetActive(false);
    tab.tutorialHand = eng::WeakRef<HintHand>(&hint);
    return tab;
}

}  // namespace

TabSticker* AddStickerTab(GameObject& uiRoot, std::shared_ptr<UiArt> art) {
    Transform* screen = uiparts::FindByName(uiRoot.transform(), "ScreenInGame");
    if (screen == nullptr) {
        return nullptr;
    }
    auto* ingame = screen->gameObject().GetComponent<ScreenInGame>();
    IngameTabController* controller = ingame ? ingame->ingameTabController.Get() : nullptr;
    Transform* pages = uiparts::FindByName(*screen, "Pages");
    // Every lookup is checked before anything is destroyed, so a call that returns nullptr leaves
    // the tree as it was.
    if (controller == nullptr || pages == nullptr) {
        return nullptr;
    }
    Scene& scene = uiRoot.scene();
    // Runs at once: it notes whether the old page was active, then removes it. The order matters,
    // as the state cannot be read after the destruction. When there is no old page, the new one
    // counts as active.
    const bool wasActive = [&] {
        Transform* old = uiparts::FindByName(*pages, kPageName);
        const bool active = old == nullptr || old->gameObject().activeSelf();
        if (old != nullptr) {
            // Destroyed immediately, so the old page is gone before one with the same name is
            // built.
            scene.DestroyImmediate(old->gameObject());
        }
        return active;
    }();
    TabSticker& tab = BuildPage(scene, pages, std::move(art));
    // The new page takes over the old one's state, so replacing a hidden page does not bring it to
    // the front.
    tab.gameObject().SetActive(wasActive);
    constexpr std::size_t kStickerTab = 1;
    // The list only ever grows here. An empty one becomes two entries long, with an empty
    // reference at index 0; longer lists keep their other tabs.
    if (controller->tabs.size() <= kStickerTab) {
        controller->tabs.resize(kStickerTab + 1);
    }
    controller->tabs[kStickerTab] = eng::WeakRef<BaseTabUI>(&tab);
    return &tab;
}

}  // namespace kyv
