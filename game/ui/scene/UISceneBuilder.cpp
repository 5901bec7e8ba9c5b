/*
 * Builds the game's UI tree in code: a root canvas, letterbox bars and a clipped 1080×1920 frame,
 * then the home group, the in-game group and the global popup layer inside that frame. Small
 * helpers create single parts; BuildHome, BuildIngame and BuildGlobal combine them and connect the
 * resulting components through weak references. The UISceneBuilder constructor makes the frame, so
 * it exists before a group is added. RegisterUIPrefabs wraps the whole sequence in a prefab, and
 * the tree is built when that prefab is instantiated.
 */
#include "game/ui/scene/UISceneBuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/list/ListCellView.h"
#include "engine/ui/list/ListScroller.h"
#include "engine/ui/list/RecyclingListView.h"
#include "game/core/config/ConfigTypes.h"
#include "game/core/modules/ModuleTypes.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/home/ScreenHome.h"
#include "game/ui/home/TabHome.h"
#include "game/ui/home/ThemeCardUI.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/ingame/TabGameplay.h"
#include "game/ui/navigation/BaseScreenGroupController.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/navigation/UIModuleConfig.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/popups/PopupLoading.h"
#include "game/ui/scene/ScreenFit.h"
#include "game/ui/tabs/BaseTabButton.h"

namespace kyv {
namespace {

using namespace uiparts::names;

// These heights are used both for the bars themselves and for the pages between them, and the
// in-game art subtracts the tab bar's height to convert frame positions to page positions.
constexpr float kTabBarHeight = 230.0f;
constexpr float kHeaderHeight = 250.0f;
// The home page: the gallery's bottom edge, over the row of feature buttons and the play
// button.
constexpr float kGalleryBottom = 470.0f;
constexpr float kFeatureIconRowHeight = 170.0f;
// Sizes the card prefab and is also given to TabHome as the cell height, so the list's steps and
// the cards agree.
constexpr float kCardHeight = 250.0f;

eng::Text& AddText(Scene& scene, Transform* parent, const std::string& content, float size,
                   Color color, TextAnchor anchor = TextAnchor::MiddleCenter, bool bold = true) {
    // The text gets a stretched child of its own, so the parent's rectangle is the box it is
    // aligned in. The child's name is part of the path by which BuildIngame finds the level
    // caption.
    RectTransform& rect = Stretched(scene, "Text", parent);
    auto& text = rect.gameObject().AddComponent<eng::Text>();
    text.SetText(content);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(anchor);
    text.SetFontStyle(bold ? eng::FontStyle::Bold : eng::FontStyle::Normal);
    // Labels stay out of hit testing, so a touch goes to the graphic behind them, such as a
    // button.
    text.SetRaycastTarget(false);
    return text;
}

// A screen object: stretched, switched off, with its canvas and alpha group, and its
// content container.
template <typename ScreenT>
ScreenT& MakeScreen(Scene& scene, const std::string& name, Transform* parent,
                    RectTransform*& content) {
    RectTransform& rect = Stretched(scene, name, parent, false);
    rect.gameObject().AddComponent<eng::Canvas>();
    rect.gameObject().AddComponent<eng::CanvasGroup>();
    // The content is a child of its own, which keeps the rectangle given to groupAnimate apart
    // from the object that carries the canvas and the alpha group. Callers receive it through
    // `content` and put their parts there.
    content = &Stretched(scene, "GroupAnimate", &rect);
    auto& screen = rect.gameObject().AddComponent<ScreenT>();
    screen.groupAnimate = eng::WeakRef<RectTransform>(content);
    return screen;
}

void AddBackdrop(Scene& scene, Transform* parent, UiArt& art) {
    RectTransform& rect = Stretched(scene, "Background", parent);
    eng::Image& image = AddImage(rect, art.Backdrop(), Color::White());
    // Lets the picture stretch over the whole parent, whatever its own proportions are.
    image.SetPreserveAspect(false);
}

// An empty page of a later subsystem: a soft panel with its icon and title.
template <typename PageT>
PageT& MakeEmptyPage(Scene& scene, const std::string& name, Transform* pages, UiArt& art,
                     std::shared_ptr<eng::Sprite> icon, const std::string& title) {
    RectTransform& page = Stretched(scene, name, pages);
    RectTransform& panel = Stretched(scene, "Panel", &page);
    // Offsets of a stretched rectangle count from the parent's corners, min from the bottom left
    // and max from the top right, so insets at the right and top are negative. These leave 60 at
    // the left, right and bottom and 40 at the top.
    panel.SetOffsetMin({60, 60});
    panel.SetOffsetMax({-60, -40});
    AddImage(panel, art.Panel(), Color::FromRgba8(255, 255, 255, 150), true);
    RectTransform& badge = PlacedAt(scene, "Icon", &panel, {0.5f, 0.5f}, {300, 300}, {0, 120});
    AddImage(badge, icon, UiPalette::Theme(3));
    RectTransform& label = PlacedAt(scene, "Title", &panel, {0.5f, 0.5f}, {800, 140}, {-0, -120});
    AddText(scene, &label, title, 72, UiPalette::Ink());
    return page.gameObject().AddComponent<PageT>();
}

// In MakeTabBar the name is both the visible label and, after "Tab", the object's name, and the
// icon is used for the selected and the unselected face.
struct TabLook {
    std::string name;
    std::shared_ptr<eng::Sprite> icon;
};

// A tab bar across the bottom of a screen, with a ScaleTabButton per tab.
RectTransform& MakeTabBar(Scene& scene, Transform* parent, UiArt& art,
                          const std::vector<TabLook>& looks, BaseTabController& controller,
                          TabBarLayout*& layoutOut) {
    RectTransform& bar = UiObject(scene, "TabBar", parent);
    // Anchored to both bottom corners with a width delta of 0, the bar follows its parent's width
    // and keeps a fixed height.
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetPivot({0.5f, 0});
    bar.SetSizeDelta({0, kTabBarHeight});
    bar.SetAnchoredPosition({0, 0});
    AddImage(bar, art.Panel(), UiPalette::Bar(), true);
    auto& layout = bar.gameObject().AddComponent<TabBarLayout>();
    // Three tabs get 1080 / 3 = 360 each. An empty list gives a floating-point infinity that is
    // not used, because the loop then has no passes.
    const float even = 1080.0f / static_cast<float>(looks.size());
    for (const TabLook& look : looks) {
        RectTransform& rect = UiObject(scene, "Tab" + look.name, &bar);
        rect.SetSizeDelta({even, kTabBarHeight});
        auto& hit = rect.gameObject().AddComponent<eng::Image>();
        // The transparent image gives the button a touch area as large as the whole tab, beyond
        // the smaller pill and icon.
        hit.SetColor(Color::Clear());
        auto& button = rect.gameObject().AddComponent<eng::Button>();
        // The button needs no press effect of its own, since the Focus and UnFocus objects carry
        // the look.
        button.SetTransition(eng::Selectable::Transition::None);

        RectTransform& focus = Stretched(scene, "Focus", &rect);
        RectTransform& pill = Stretched(scene, "Pill", &focus);
        pill.SetOffsetMin({14, 18});
        pill.SetOffsetMax({-14, -18});
        AddImage(pill, art.Button(), UiPalette::Accent(), true);
        RectTransform& focusIcon =
            PlacedAt(scene, "Icon", &focus, {0.5f, 0.5f}, {120, 120}, {0, 22});
        AddImage(focusIcon, look.icon, Color::White());
        RectTransform& label = PlacedAt(scene, "Label", &focus, {0.5f, 0.5f}, {400, 60}, {0, -62});
        AddText(scene, &label, look.name, 40, Color::White());

        RectTransform& unFocus = Stretched(scene, "UnFocus", &rect);
        RectTransform& dimIcon =
            PlacedAt(scene, "Icon", &unFocus, {0.5f, 0.5f}, {110, 110}, {0, 0});
        AddImage(dimIcon, look.icon, Color::FromRgba8(255, 255, 255, 150));

        auto& tab = rect.gameObject().AddComponent<ScaleTabButton>();
        tab.btn = eng::WeakRef<eng::Button>(&button);
        tab.buttonRect = eng::WeakRef<RectTransform>(&rect);
        tab.focusIcon = eng::WeakRef<RectTransform>(&focusIcon);
        tab.focus = eng::WeakRef<GameObject>(&focus.gameObject());
        tab.unFocus = eng::WeakRef<GameObject>(&unFocus.gameObject());
        // Both sizes start out equal. BuildIngame replaces them with fixed ones, and the home bar
        // has HomeTabBarSizer ask its controller for sizes when the module starts.
        tab.SetupButton({even, kTabBarHeight}, {even, kTabBarHeight});
        // Buttons are added in the order of `looks`, and both callers list their pages in that
        // same order. A new tab has to go to the same place in both lists.
        controller.tabButtons.emplace_back(&tab);
        layout.buttons.emplace_back(&rect);
    }
    layoutOut = &layout;
    return bar;
}

RectTransform& MakePages(Scene& scene, Transform* parent) {
    RectTransform& pages = Stretched(scene, "Pages", parent);
    // Leaves 1920 − 230 − 250 = 1440 units of height between the tab bar and the header.
    pages.SetOffsetMin({0, kTabBarHeight});
    pages.SetOffsetMax({0, -kHeaderHeight});
    // Clips the pages to this area, so that a sliding or overflowing page does not draw over the
    // header or the tab bar.
    pages.gameObject().AddComponent<eng::RectMask2D>();
    return pages;
}

// The lambda holds its own shared pointer to the art, because the cards are created after this
// function has returned. Each run builds a new cell and hands its images and texts to a
// ThemeCardUI; the empty texts and badge 0 are only starting values.
eng::Prefab MakeThemeCardPrefab(std::shared_ptr<UiArt> art) {
    return eng::Prefab("ThemeCard", [art](Scene& scene, Transform* parent) -> GameObject& {
        RectTransform& cell = UiObject(scene, "ThemeCard", parent);
        cell.SetAnchors({0, 1}, {1, 1});
        cell.SetPivot({0.5f, 0.5f});
        cell.SetSizeDelta({0, kCardHeight});
        RectTransform& body = Stretched(scene, "Card", &cell);
        // Insets of 14 at the top and bottom turn the 250 high cell into a 222 high card, which
        // leaves room for the 190 badge. Neighbouring cards are thus 28 apart, plus the spacing
        // the list adds.
        body.SetOffsetMin({30, 14});
        body.SetOffsetMax({-30, -14});
        eng::Image& card = AddImage(body, art->Panel(), Color::White(), true);
        RectTransform& badge = UiObject(scene, "Badge", &body);
        badge.SetAnchors({0, 0.5f}, {0, 0.5f});
        badge.SetSizeDelta({190, 190});
        badge.SetAnchoredPosition({130, 0});
        eng::Image& badgeImage = AddImage(badge, art->ThemeBadge(0), Color::White());
        RectTransform& titleBox = Stretched(scene, "Title", &body);
        titleBox.SetOffsetMin({250, 100});
        titleBox.SetOffsetMax({-30, -20});
        eng::Text& title =
            AddText(scene, &titleBox, "", 60, UiPalette::Ink(), TextAnchor::MiddleLeft);
        RectTransform& detailBox = Stretched(scene, "Detail", &body);
        detailBox.SetOffsetMin({250, 20});
        detailBox.SetOffsetMax({-30, -120});
        eng::Text& detail = AddText(scene, &detailBox, "", 42, Color::FromRgba8(120, 104, 150),
                                    TextAnchor::MiddleLeft, false);
        cell.gameObject().AddComponent<eng::ListCellView>();
        auto& view = cell.gameObject().AddComponent<ThemeCardUI>();
        view.art = art;
        view.card = eng::WeakRef<eng::Image>(&card);
        view.badge = eng::WeakRef<eng::Image>(&badgeImage);
        view.title = eng::WeakRef<eng::Text>(&title);
        view.detail = eng::WeakRef<eng::Text>(&detail);
        return cell.gameObject();
    });
}

// Shared by the home and the in-game screen. BuildIngame looks up the caption by the object names
// used here, so renaming one of them would leave the level text unconnected.
void AddHeader(Scene& scene, Transform* parent, UiArt& art, const std::string& caption) {
    RectTransform& header = UiObject(scene, "Header", parent);
    header.SetAnchors({0, 1}, {1, 1});
    header.SetPivot({0.5f, 1});
    header.SetSizeDelta({0, kHeaderHeight});
    RectTransform& ribbon = Stretched(scene, "Ribbon", &header);
    // The ribbon is 1080 − 2 × 215 = 650 wide. The space at its left holds the star, and the space
    // at its right holds the in-game home button, which reaches 118 + 85 = 203 in from the edge.
    ribbon.SetOffsetMin({215, 40});
    ribbon.SetOffsetMax({-215, -40});
    AddImage(ribbon, art.Button(), UiPalette::Berry(), true);
    RectTransform& titleBox = Stretched(scene, "Title", &ribbon);
    titleBox.SetOffsetMin({0, 14});
    AddText(scene, &titleBox, caption, 84, Color::White());
    RectTransform& star = PlacedAt(scene, "Star", &header, {0, 0.5f}, {120, 120}, {100, 0});
    AddImage(star, art.StarIcon(), UiPalette::Sun());
}

// Works from the outside in: the group with its popup controller, the screen, the header, the
// pages, and last the tab controller, which refers to pages that must exist by then. The gallery
// is moved into TabHome, so it is not available here after that.
ScreenHome& BuildHome(Scene& scene, Transform* frame, std::shared_ptr<UiArt> art,
                      std::shared_ptr<IThemeGallery> gallery) {
    RectTransform& group = Stretched(scene, "HomeGroup", frame);
    auto& controller = group.gameObject().AddComponent<BaseScreenGroupController>();
    controller.groupType = ScreenGroupTypes::Home;
    auto& popups = group.gameObject().AddComponent<HomePopupController>();
    popups.groupType = ScreenGroupTypes::Home;
    controller.popupController = eng::WeakRef<BasePopupController>(&popups);

    RectTransform* content = nullptr;
    auto& screen = MakeScreen<ScreenHome>(scene, "ScreenHome", &group, content);
    controller.mainScreen = eng::WeakRef<BaseScreenUI>(&screen);
    AddBackdrop(scene, content, *art);
    AddHeader(scene, content, *art, "Merge Jar");

    RectTransform& pages = MakePages(scene, content);
    RectTransform& homePage = Stretched(scene, "TabHome", &pages);
    RectTransform& galleryPanel = Stretched(scene, "Gallery", &homePage);
    // Within the 1440 high page, 470 below and 20 above leave a panel 950 high.
    galleryPanel.SetOffsetMin({40, kGalleryBottom});
    galleryPanel.SetOffsetMax({-40, -20});
    AddImage(galleryPanel, art->Panel(), Color::FromRgba8(255, 255, 255, 140), true);
    RectTransform& galleryTitle = UiObject(scene, "Caption", &galleryPanel);
    galleryTitle.SetAnchors({0, 1}, {1, 1});
    galleryTitle.SetPivot({0.5f, 1});
    galleryTitle.SetSizeDelta({0, 120});
    AddText(scene, &galleryTitle, "My themes", 56, UiPalette::Ink());
    RectTransform& viewport = Stretched(scene, "Viewport", &galleryPanel);
    viewport.SetOffsetMin({10, 20});
    // The top 120 belong to the caption, which is exactly that high; with 20 at the bottom the
    // viewport is 950 − 140 = 810 high.
    viewport.SetOffsetMax({-10, -120});
    viewport.gameObject().AddComponent<eng::RectMask2D>();
    // The list sits at the top edge of the viewport and scrolls its content up and down.
    RectTransform& listTop = UiObject(scene, "List", &viewport);
    listTop.SetAnchors({0, 1}, {1, 1});
    listTop.SetPivot({0.5f, 1});
    listTop.SetSizeDelta({0, 0});
    RectTransform& listContent = UiObject(scene, "Content", &listTop);
    listContent.SetAnchors({0, 1}, {1, 1});
    listContent.SetPivot({0.5f, 1});
    listContent.SetSizeDelta({0, 0});
    auto& list = listTop.gameObject().AddComponent<eng::RecyclingListView>();
    // The list object stays at the viewport's top edge with no height of its own, and this
    // separate container is what holds the cells.
    list.SetContainer(&listContent);
    list.spacing = 10.0f;
    list.paddingStart = 10.0f;
    list.paddingEnd = 10.0f;
    // Repeats the viewport's height by hand: 1920 − 250 − 230 − 470 − 20 − 140 = 810. A change to
    // the panel's or the viewport's offsets has to be made here too, or the list would work with a
    // height that differs from what is visible.
    list.SetViewportSize(1920.0f - kHeaderHeight - kTabBarHeight - kGalleryBottom - 20 - 140);
    // The player scrolls the themes by dragging anywhere on the list (a card's drag comes up
    // to the viewport) or with the wheel; the clear picture catches drags between the cards.
    AddImage(viewport, art->Panel(), Color::FromRgba8(255, 255, 255, 0), true);
    viewport.gameObject().AddComponent<eng::ListScroller>().list =
        eng::WeakRef<eng::RecyclingListView>(&list);

    // Centred 150 above the page's bottom and 210 high, the button spans 45 to 255. The 255 in the
    // feature row's position is this top edge: the row is centred at (470 + 255) / 2 = 362.5 and,
    // at 170 high, spans 277.5 to 447.5, between the button and the gallery. Moving the button
    // means changing that number as well.
    RectTransform& play = PlacedAt(scene, "BtnPlay", &homePage, {0.5f, 0}, {620, 210}, {0, 150});
    eng::Button& playButton = uiparts::AddButton(play, art->Button(), UiPalette::Accent());
    RectTransform& playIcon = PlacedAt(scene, "Icon", &play, {0, 0.5f}, {100, 100}, {130, 8});
    AddImage(playIcon, art->PlayIcon(), Color::White());
    RectTransform& playLabel = Stretched(scene, "Label", &play);
    // The left inset keeps the label out of the icon's space, so the word is centred in what
    // remains.
    playLabel.SetOffsetMin({120, 16});
    AddText(scene, &playLabel, "PLAY", 92, Color::White());

    // The feature buttons between the gallery and the play button, centred in a row; the
    // features that are built put theirs in it, and a hidden button leaves no gap.
    RectTransform& icons = PlacedAt(scene, "FeatureIcons", &homePage, {0.5f, 0},
                                    {1000, kFeatureIconRowHeight}, {0, (kGalleryBottom + 255) / 2});
    auto& iconRow = icons.gameObject().AddComponent<eng::HorizontalLayoutGroup>();
    iconRow.SetChildAlignment(eng::TextAnchor::MiddleCenter);
    iconRow.SetSpacing(24);
    // With size control and forced expansion off, the row only positions its children. Each keeps
    // the size it was given, and they stay together in the middle instead of spreading over the
    // 1000 wide row.
    iconRow.SetChildControlWidth(false);
    iconRow.SetChildControlHeight(false);
    iconRow.SetChildForceExpandWidth(false);
    iconRow.SetChildForceExpandHeight(false);

    auto& tabHome = homePage.gameObject().AddComponent<TabHome>();
    tabHome.myScroller = eng::WeakRef<eng::RecyclingListView>(&list);
    // TabHome gets a recipe for cards, not finished ones, so no card exists until the prefab is
    // instantiated.
    tabHome.previewPrefab = MakeThemeCardPrefab(art);
    tabHome.previewCellHeight = kCardHeight;
    tabHome.collectionConfig = std::move(gallery);
    tabHome.btnPlay = eng::WeakRef<eng::Button>(&playButton);

    auto& preview = MakeEmptyPage<SlideTabUI>(scene, "TabStickerPreview", &pages, *art,
                                              art->BookIcon(), "Sticker book");
    auto& shop = MakeEmptyPage<SlideTabUI>(scene, "TabShop", &pages, *art, art->ShopIcon(), "Shop");

    RectTransform& barHolder = Stretched(scene, "TabBarHolder", content);
    auto& tabs = barHolder.gameObject().AddComponent<HomeTabController>();
    tabs.tabs = {eng::WeakRef<BaseTabUI>(&tabHome), eng::WeakRef<BaseTabUI>(&preview),
                 eng::WeakRef<BaseTabUI>(&shop)};
    // The default tab has to be one of the pages listed in `tabs`.
    tabs.defaultTab = eng::WeakRef<BaseTabUI>(&tabHome);
    TabBarLayout* layout = nullptr;
    RectTransform& bar = MakeTabBar(
        scene, &barHolder, *art,
        {{"Home", art->HomeIcon()}, {"Stickers", art->BookIcon()}, {"Shop", art->ShopIcon()}}, tabs,
        layout);
    tabs.tabButtonContainer = eng::WeakRef<RectTransform>(&bar);
    // Placed on the bar but pointed at the tab controller, because the sizes are the controller's
    // to set and it is asked for them once the module starts.
    auto& sizer = bar.gameObject().AddComponent<HomeTabBarSizer>();
    sizer.controller = eng::WeakRef<HomeTabController>(&tabs);
    screen.homeTabController = eng::WeakRef<HomeTabController>(&tabs);
    return screen;
}

// The in-game screen's layout in pixels of the 1080x1920 frame, from its bottom-left corner:
// the jar fills the width between the tab bar and the full line, new pieces drop from the
// top of the spawn band just above it, and the trash field sits flush with the jar's right
// side beside the row of buttons under the header.
constexpr float kJarLeft = 60.0f;
constexpr float kJarRight = 1020.0f;
constexpr float kJarBottom = 290.0f;
constexpr float kJarTop = 1290.0f;
// From here up the bands follow without overlap: the full line at 1330, the spawn rectangle from
// 1340 to 1440, the trash field from 1462 to 1650, and the header from 1920 − 250 = 1670.
constexpr float kFullLine = 1330.0f;
constexpr float kSpawnTop = 1440.0f;
constexpr float kTrashLeft = 836.0f;
constexpr float kTrashBottom = 1462.0f;
constexpr float kTrashTop = 1650.0f;
// The middle of the trash field, (1462 + 1650) / 2, so the 96 high buttons sit centred beside it,
// from 1508 to 1604.
constexpr float kButtonRowY = 1556.0f;
constexpr float kButtonSize = 96.0f;

// A rectangle given by its edges in frame pixels, under a parent that fills the frame from
// `originY` up.
RectTransform& Edges(Scene& scene, const std::string& name, Transform* parent, float left,
                     float bottom, float right, float top, float originY = 0.0f) {
    // PlacedAt takes a size and a centre, so the edges are converted. Left 60, bottom 290, right
    // 1020 and top 1290 give 960×1000 centred at (540, 790). Under a page that starts at 230, the
    // same edges need an `originY` of 230, which puts the centre at 560 there and at the same
    // place on screen.
    return PlacedAt(scene, name, parent, {0, 0}, {right - left, top - bottom},
                    {(left + right) / 2, (bottom + top) / 2 - originY});
}

eng::Button& IconButton(Scene& scene, Transform* parent, UiArt& art, const std::string& name,
                        float x, Color color, std::shared_ptr<eng::Sprite> icon) {
    // The position is in frame pixels from the parent's bottom-left corner, so the parent has to
    // span the whole frame, as the Buttons holder in BuildIngame does.
    RectTransform& rect =
        PlacedAt(scene, name, parent, {0, 0}, {kButtonSize, kButtonSize}, {x, kButtonRowY});
    eng::Button& button = uiparts::AddButton(rect, art.Button(), color);
    RectTransform& image = PlacedAt(scene, "Icon", &rect, {0.5f, 0.5f}, {64, 64}, {0, 3});
    AddImage(image, std::move(icon), Color::White());
    return button;
}

// The jar's glass and rim on the gameplay page (which starts at the tab bar's top).
void AddJarArt(Scene& scene, Transform* page, UiArt& art) {
    // Drawn 22 outside the jar's sides and 24 below its floor, so that the edge surrounds the play
    // area instead of covering it. Its bottom at 266 still clears the tab bar's top at 230.
    RectTransform& glass = Edges(scene, "Jar", page, kJarLeft - 22, kJarBottom - 24, kJarRight + 22,
                                 kFullLine + 10, kTabBarHeight);
    // Only the glass's edge: the screen overlays the board, and a filled pane would wash
    // out every piece behind it.
    AddImage(glass, art.Panel(), Color::FromRgba8(255, 255, 255, 90), true).SetFillCenter(false);
    // A strip 30 high, from 1322 to 1352, that straddles the top edge of the glass at 1340 and
    // stops 40 short of the jar's sides.
    RectTransform& rim = Edges(scene, "Rim", page, kJarLeft + 40, kFullLine - 8, kJarRight - 40,
                               kFullLine + 22, kTabBarHeight);
    AddImage(rim, art.Button(), Color::FromRgba8(255, 255, 255, 200), true);
}

// The trash field's UI on the gameplay page: a tap area with the normal bin, and the red
// bin with its red backdrop shown while it is highlighted.
void AddTrashField(Scene& scene, Transform* page, UiArt& art) {
    // Uses the same four edges as the screen's trashRect, shifted to the page's origin, so the
    // visible bin and the measured rectangle coincide while the page is at rest. Change them
    // together through the constants.
    RectTransform& field = Edges(scene, "TrashField", page, kTrashLeft, kTrashBottom, kJarRight,
                                 kTrashTop, kTabBarHeight);
    eng::Image& hit = AddImage(field, art.Panel(), Color::FromRgba8(255, 255, 255, 110), true);
    // Set explicitly because this image is the surface on which the button receives its touches.
    hit.SetRaycastTarget(true);
    auto& button = field.gameObject().AddComponent<eng::Button>();
    button.SetTransition(eng::Selectable::Transition::Scale);
    RectTransform& red = Stretched(scene, "RedBg", &field, false);
    red.SetOffsetMin({6, 6});
    red.SetOffsetMax({-6, -6});
    AddImage(red, art.Panel(), Color::FromRgba8(255, 96, 96, 170), true);
    RectTransform& normal =
        PlacedAt(scene, "NormalTrash", &field, {0.5f, 0.5f}, {110, 110}, {0, 8});
    AddImage(normal, art.TrashIcon(), UiPalette::Ink());
    RectTransform& redTrash = PlacedAt(scene, "RedTrash", &field, {0.5f, 0.5f}, {120, 120}, {0, 8});
    AddImage(redTrash, art.TrashIcon(), Color::FromRgba8(230, 40, 60));
    // The red backdrop is created inactive through Stretched's last argument; the red bin comes
    // from PlacedAt without such a flag and is switched off here, so both start hidden.
    redTrash.gameObject().SetActive(false);
}

// Follows the pattern of BuildHome and adds the rectangles that describe the board's areas.
// Buttons, rectangles and the level caption are handed to ScreenInGame as weak references, and the
// tab controller again comes after the pages it refers to.
ScreenInGame& BuildIngame(Scene& scene, Transform* frame, std::shared_ptr<UiArt> art) {
    RectTransform& group = Stretched(scene, "IngameGroup", frame);
    auto& controller = group.gameObject().AddComponent<BaseScreenGroupController>();
    controller.groupType = ScreenGroupTypes::Ingame;
    auto& popups = group.gameObject().AddComponent<IngamePopupController>();
    popups.groupType = ScreenGroupTypes::Ingame;
    controller.popupController = eng::WeakRef<BasePopupController>(&popups);

    RectTransform* content = nullptr;
    auto& screen = MakeScreen<ScreenInGame>(scene, "ScreenInGame", &group, content);
    controller.mainScreen = eng::WeakRef<BaseScreenUI>(&screen);
    // No backdrop: the board camera draws it behind the board, which this screen overlays.
    AddHeader(scene, content, *art, ScreenInGame::LevelText(1));
    // AddHeader returns nothing, so the caption is found by its path. If the path does not
    // resolve, txtLevel stays empty and the rest of the screen is still built.
    if (Transform* title = content->Find("Header/Ribbon/Title/Text")) {
        screen.txtLevel = eng::WeakRef<eng::Text>(title->gameObject().GetComponent<eng::Text>());
    }
    RectTransform& home =
        PlacedAt(scene, "BtnHome", content, {1, 1}, {170, 170}, {-118, -kHeaderHeight / 2});
    eng::Button& homeButton = uiparts::AddButton(home, art->Button(), UiPalette::Mint());
    RectTransform& homeIcon = PlacedAt(scene, "Icon", &home, {0.5f, 0.5f}, {100, 100}, {0, 6});
    AddImage(homeIcon, art->HomeIcon(), Color::White());
    screen.btnHome = eng::WeakRef<eng::Button>(&homeButton);

    // The four layout rectangles stay still while the pages slide: the game field reads
    // them as the board camera sees them at rest.
    RectTransform& field = Stretched(scene, "FieldRects", content);
    screen.mainRect = eng::WeakRef<RectTransform>(
        &Edges(scene, "MainRect", &field, kJarLeft, kJarBottom, kJarRight, kJarTop));
    // A band 80 high, from 1250 to 1330, that covers the top 40 of the main rectangle and ends at
    // the full line.
    screen.fullRect = eng::WeakRef<RectTransform>(
        &Edges(scene, "FullRect", &field, kJarLeft, kJarTop - 40, kJarRight, kFullLine));
    // Starts 10 above the full line, so it does not touch the band below it.
    screen.spawnRect = eng::WeakRef<RectTransform>(
        &Edges(scene, "SpawnRect", &field, kJarLeft, kFullLine + 10, kJarRight, kSpawnTop));
    screen.trashRect = eng::WeakRef<RectTransform>(
        &Edges(scene, "TrashRect", &field, kTrashLeft, kTrashBottom, kJarRight, kTrashTop));

    RectTransform& pages = MakePages(scene, content);
    RectTransform& gameplayPage = Stretched(scene, "TabGameplay", &pages);
    // The top buttons, one row under the header; the merge-all cheat stays hidden until the
    // debug menu shows it. They belong to the board's page and slide with it, so the sticker
    // book and the shop pages neither show them through nor sit their own buttons on them.
    // Their holder spans the whole frame, so the row keeps its frame positions.
    RectTransform& buttons = Stretched(scene, "Buttons", &gameplayPage);
    // The page covers 230 to 1670 of the frame. These offsets push the holder 230 below and 250
    // above its parent, to 0 and 1920, so frame coordinates work in it unchanged. The page mask
    // does not cut the row, which lies well inside the page.
    buttons.SetOffsetMin({0, -kTabBarHeight});
    buttons.SetOffsetMax({0, kHeaderHeight});
    // The first centre is 60 + 48 = 108 and each step adds 108, so the seven buttons stand at 108
    // to 756. The last ends at 804, clear of the trash field at 836; an eighth would end at 912
    // and run into it.
    const float step = kButtonSize + 12.0f;
    float x = kJarLeft + kButtonSize / 2;
    // Returns the current position and then moves on, so the order of the statements below is the
    // order of the buttons from left to right. A button that is switched off keeps its place, as
    // no layout group closes the gap.
    auto next = [&] {
        const float at = x;
        x += step;
        return at;
    };
    screen.btnSettings = eng::WeakRef<eng::Button>(&IconButton(
        scene, &buttons, *art, "BtnSettings", next(), UiPalette::Theme(1), art->GearIcon()));
    screen.btnRestart = eng::WeakRef<eng::Button>(&IconButton(
        scene, &buttons, *art, "BtnRestart", next(), UiPalette::Theme(4), art->RestartIcon()));
    screen.btnShop = eng::WeakRef<eng::Button>(&IconButton(scene, &buttons, *art, "BtnShop", next(),
                                                           UiPalette::Accent(), art->ShopIcon()));
    screen.btnCheatMerge = eng::WeakRef<eng::Button>(&IconButton(
        scene, &buttons, *art, "BtnCheatMerge", next(), UiPalette::Mint(), art->BoltIcon()));
    screen.btnStartPack = eng::WeakRef<eng::Button>(&IconButton(
        scene, &buttons, *art, "BtnStartPack", next(), UiPalette::Berry(), art->GiftIcon()));
    screen.btnUltimatePack = eng::WeakRef<eng::Button>(&IconButton(
        scene, &buttons, *art, "BtnUltimatePack", next(), UiPalette::Sun(), art->StarIcon()));
    screen.btnNoAds = eng::WeakRef<eng::Button>(&IconButton(
        scene, &buttons, *art, "BtnNoAds", next(), UiPalette::Theme(0), art->NoAdsIcon()));
    // The offer and no-ads buttons are off until the shop's views take them over.
    for (const auto* offer : {&screen.btnStartPack, &screen.btnUltimatePack, &screen.btnNoAds}) {
        // The result of Get is used unchecked because these buttons were created just above.
        offer->Get()->gameObject().SetActive(false);
    }

    AddJarArt(scene, &gameplayPage, *art);
    AddTrashField(scene, &gameplayPage, *art);
    auto& gameplay = gameplayPage.gameObject().AddComponent<TabGameplay>();
    auto& sticker =
        MakeEmptyPage<SlideTabUI>(scene, "TabSticker", &pages, *art, art->BookIcon(), "Stickers");
    auto& shop = MakeEmptyPage<SlideTabUI>(scene, "TabShop", &pages, *art, art->ShopIcon(), "Shop");

    RectTransform& barHolder = Stretched(scene, "TabBarHolder", content);
    auto& tabs = barHolder.gameObject().AddComponent<IngameTabController>();
    tabs.tabs = {eng::WeakRef<BaseTabUI>(&gameplay), eng::WeakRef<BaseTabUI>(&sticker),
                 eng::WeakRef<BaseTabUI>(&shop)};
    tabs.defaultTab = eng::WeakRef<BaseTabUI>(&gameplay);
    TabBarLayout* layout = nullptr;
    MakeTabBar(scene, &barHolder, *art,
               {{"Play", art->JarIcon()}, {"Stickers", art->BookIcon()}, {"Shop", art->ShopIcon()}},
               tabs, layout);
    // The in-game bar's sizes are fixed: the selected button 0.4 of the width, the others 0.3.
    for (const auto& entry : tabs.tabButtons) {
        if (auto* button = dynamic_cast<ScaleTabButton*>(entry.Get())) {
            // One selected button at 432 and two others at 324 fill the 1080 width exactly. A
            // fourth tab would need other shares.
            button->SetupButton({1080.0f * 0.4f, kTabBarHeight}, {1080.0f * 0.3f, kTabBarHeight});
        }
    }
    screen.ingameTabController = eng::WeakRef<IngameTabController>(&tabs);
    return screen;
}

// Makes the layer for popups that belong to neither group and puts the loading popup in it. Only a
// reference to the art is taken, as nothing built here keeps the art object itself.
void BuildGlobal(Scene& scene, Transform* frame, UiArt& art) {
    RectTransform& layer = Stretched(scene, "GlobalPopups", frame);
    auto& popups = layer.gameObject().AddComponent<GlobalPopupController>();
    popups.groupType = ScreenGroupTypes::Global;

    RectTransform* content = nullptr;
    auto& loadingPopup = MakeScreen<PopupLoading>(scene, "PopupLoading", &layer, content);
    // The cast holds because MakeScreen creates the object through Stretched, which yields a
    // RectTransform. MakeScreen also adds the canvas fetched next, so that pointer is not null.
    RectTransform& loading = static_cast<RectTransform&>(loadingPopup.transform());
    auto& canvas = *loading.gameObject().GetComponent<eng::Canvas>();
    // A nested canvas otherwise takes its order from its parent, and the number set below would
    // have no effect.
    canvas.SetOverrideSorting(true);
    // The group's enum value serves as its base sorting order; adding 50 lifts the loading popup
    // over whatever is drawn at the base itself.
    canvas.SetSortingOrder(static_cast<int>(ScreenGroupTypes::Global) + 50);
    AddBackdrop(scene, content, art);
    RectTransform& badge = PlacedAt(scene, "Logo", content, {0.5f, 0.5f}, {420, 420}, {0, 260});
    AddImage(badge, art.ThemeBadge(0), Color::White());
    RectTransform& title = PlacedAt(scene, "Title", content, {0.5f, 0.5f}, {900, 160}, {0, -20});
    AddText(scene, &title, "Merge Jar", 110, UiPalette::Ink());
    RectTransform& label = PlacedAt(scene, "Label", content, {0.5f, 0.5f}, {900, 100}, {0, -160});
    AddText(scene, &label, "Loading...", 56, UiPalette::Ink(), TextAnchor::MiddleCenter, false);
    // The bar: a rounded track with a filled image of the accent colour on top.
    RectTransform& track = PlacedAt(scene, "Bar", content, {0.5f, 0.5f}, {720, 56}, {0, -280});
    AddImage(track, art.Button(), UiPalette::Paper(), true);
    RectTransform& fillRect = Stretched(scene, "Fill", &track);
    // An inset of 8 on each side leaves 704×40 of the 720×56 track, so the track shows as a border
    // around the fill.
    fillRect.SetOffsetMin({8, 8});
    fillRect.SetOffsetMax({-8, -8});
    eng::Image& fill = AddImage(fillRect, art.BarFill(), UiPalette::Accent(), false);
    fill.SetPreserveAspect(false);
    // Progress is shown by revealing more of the picture, not by resizing it: an amount of 0.5
    // shows 352 of the 704 units. PopupLoading receives this image through imgFill, and it starts
    // out empty.
    fill.SetType(eng::Image::Type::Filled);
    fill.SetFillMethod(eng::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    loadingPopup.imgFill = eng::WeakRef<eng::Image>(&fill);
}

}  // namespace

// Builds the shell only; the Add methods then fill the frame. The root and the frame are objects
// of the scene and the builder just points at them, so it may be a short-lived local, as it is in
// RegisterUIPrefabs.
UISceneBuilder::UISceneBuilder(Scene& scene, Transform* parent)
    : scene_(scene), art_(UiArt::Of(scene)) {
    RectTransform& root = UiObject(scene, "UIModule", parent);
    MakeFittedOverlayCanvas(root.gameObject());

    // Four bars around the 1080x1920 frame, leaving the frame open: the board camera draws
    // the jar under this overlay.
    RectTransform& bars = Stretched(scene, "Letterbox", &root);
    // A bar's centre lies half a frame plus half a bar from the middle, 540 + 2000 sideways and
    // 960 + 2000 up or down, so its inner edge meets the frame exactly. The side bars are 1920 + 2
    // × 4000 = 9920 high and fill the corners too, which is why the top and bottom ones need only
    // the frame's width.
    const struct {
        const char* name;
        eng::Vec2 size;
        eng::Vec2 position;
    } kBars[] = {{"Left", {4000, 9920}, {-540 - 2000, 0}},
                 {"Right", {4000, 9920}, {540 + 2000, 0}},
                 {"Top", {1080, 4000}, {0, 960 + 2000}},
                 {"Bottom", {1080, 4000}, {0, -960 - 2000}}};
    for (const auto& bar : kBars) {
        RectTransform& rect =
            PlacedAt(scene, bar.name, &bars, {0.5f, 0.5f}, bar.size, bar.position);
        auto& barImage = rect.gameObject().AddComponent<eng::Image>();
        barImage.SetColor(UiPalette::Letterbox());
        // The bars are only paint and take no touches.
        barImage.SetRaycastTarget(false);
    }

    RectTransform& frame = UiObject(scene, "Frame", &root);
    frame.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The same size as the scaler's reference resolution, which is what lets the layout numbers
    // above be read as pixels of the frame.
    frame.SetSizeDelta({1080, 1920});
    // Cuts off whatever leaves the frame, such as a page sliding out sideways, which would
    // otherwise be drawn over the letterbox bars.
    frame.gameObject().AddComponent<eng::RectMask2D>();
    root_ = &root;
    frame_ = &frame;
}

void UISceneBuilder::AddHomeGroup(std::shared_ptr<IThemeGallery> gallery) {
    BuildHome(scene_, frame_, art_, std::move(gallery));
}

void UISceneBuilder::AddIngameGroup() {
    BuildIngame(scene_, frame_, art_);
}

// Meant to come after the groups, as in RegisterUIPrefabs, so that the layer follows them among
// the frame's children.
void UISceneBuilder::AddGlobalLayer() {
    BuildGlobal(scene_, frame_, *art_);
}

eng::GameObject& UISceneBuilder::root() const {
    return root_->gameObject();
}

// The prefab's lambda keeps a copy of the shared pointer, so the gallery lives at least as long as
// the prefab, and each instance of the UI is given the same gallery.
void RegisterUIPrefabs(eng::PrefabLibrary& prefabs, std::shared_ptr<IThemeGallery> gallery) {
    prefabs.Add(
        eng::Prefab(kUIModulePrefab, [gallery](Scene& scene, Transform* parent) -> GameObject& {
            UISceneBuilder ui(scene, parent);
            ui.AddHomeGroup(gallery);
            ui.AddIngameGroup();
            ui.AddGlobalLayer();
            return ui.root();
        }));
}

// Registers the types of the UI module and its configuration; the prefab is registered separately
// by RegisterUIPrefabs.
void RegisterUIModuleTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes) {
    configTypes.Register<UIModuleConfig>();
    moduleTypes.Register<UIModule>();
}

}  // namespace kyv
