/*
 * Builds the home screen's theme gallery in code: a prefab whose factory creates the list cells,
 * and a preview page with picture, name banner and two buttons. AddStickerGallery finds the home
 * screen, swaps the old preview page for the new one, puts it in the tab controller, then gives
 * the cell prefab and the gallery to the home list. Cells and page share one
 * CatalogueThemeGallery, and they hold their UI parts by weak reference, so the scene tree decides
 * how long those parts live.
 */
#include "game/sticker/gallery/StickerGalleryBuilder.h"

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/list/ListCellView.h"
#include "game/sticker/gallery/CatalogueThemeGallery.h"
#include "game/sticker/gallery/LockedNameShift.h"
#include "game/sticker/gallery/StickerPreviewUI.h"
#include "game/sticker/gallery/TabStickerPreview.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/home/ScreenHome.h"
#include "game/ui/home/TabHome.h"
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

// Serves both to find the old page and to name the new one, so a repeated call replaces the page
// built before.
constexpr const char* kPageName = "TabStickerPreview";
constexpr float kMaskWidth = 860.0f;
constexpr float kThumbWidth = 280.0f;
// Text starts 350 from the card's left edge. The picture box is centred at 280 / 2 + 24 = 164 and
// so ends at 304, which leaves a gap of 46.
constexpr float kTextLeft = kThumbWidth + 70.0f;

eng::Prefab CellPrefab(std::shared_ptr<UiArt> art, std::shared_ptr<CatalogueThemeGallery> gallery,
                       float height) {
    // The factory captures by value: the prefab shares ownership of the art and the gallery for as
    // long as it can still create cells.
    return eng::Prefab(
        "StickerPreviewUI", [art, gallery, height](Scene& scene, Transform* parent) -> GameObject& {
            RectTransform& cell = UiObject(scene, "StickerPreviewUI", parent);
            cell.SetAnchors({0, 1}, {1, 1});
            cell.SetPivot({0.5f, 0.5f});
            // The anchors already span the parent's width, so 0 means full width, while the height
            // is taken as given.
            cell.SetSizeDelta({0, height});
            RectTransform& body = Stretched(scene, "Card", &cell);
            // The inset takes 28 off the height and the picture box takes 70, so for a height of
            // 300 the card is 272 high and the picture 230, with 21 free above and below.
            body.SetOffsetMin({30, 14});
            body.SetOffsetMax({-30, -14});
            eng::Button& button = uiparts::AddButton(body, art->Button(), Color::White());
            // The picture keeps to a box at the card's left; its redraw centres it there.
            RectTransform& thumb = UiObject(scene, "Thumb", &body);
            thumb.SetAnchors({0, 0.5f}, {0, 0.5f});
            thumb.SetSizeDelta({kThumbWidth, height - 70});
            thumb.SetAnchoredPosition({kThumbWidth / 2 + 24, 0});
            RectTransform& frame = Stretched(scene, "Picture", &thumb);
            auto& picture = frame.gameObject().AddComponent<eng::Image>();
            picture.SetPreserveAspect(true);
            // Taps on the picture have to reach the card's button behind it.
            picture.SetRaycastTarget(false);
            // A locked theme's card is dimmed under its name, which stays readable, and says
            // so on a line of its own below the name.
            RectTransform& lock = Stretched(scene, "Locked", &body);
            AddImage(lock, art->Button(), Color::FromRgba8(40, 30, 70, 110), true);
            RectTransform& lockLabel = UiObject(scene, "Label", &lock);
            lockLabel.SetAnchors({0, 0}, {1, 0.5f});
            lockLabel.SetOffsetMin({kTextLeft, 18});
            lockLabel.SetOffsetMax({-30, -4});
            uiparts::AddLabel(lockLabel, "Locked", 44, Color::White(), eng::TextAnchor::MiddleLeft);
            // Created after the lock overlay so that it draws over the dimming. The lower offset
            // of 20 is also what LockedNameShift restores when the overlay hides, so the two
            // values must stay equal.
            RectTransform& nameBox = Stretched(scene, "Name", &body);
            nameBox.SetOffsetMin({kTextLeft, 20});
            nameBox.SetOffsetMax({-30, -20});
            eng::Text& name =
                uiparts::AddLabel(nameBox, "", 58, UiPalette::Ink(), eng::TextAnchor::MiddleLeft);
            // StickerPreviewUI switches this same object on and off through groupLocked, and that
            // is what triggers the shift.
            lock.gameObject().AddComponent<LockedNameShift>().name =
                eng::WeakRef<RectTransform>(&nameBox);
            // StickerPreviewUI::InitAwake looks for a ListCellView on its own object to hook list
            // refreshes, so it is added before the view.
            cell.gameObject().AddComponent<eng::ListCellView>();
            auto& view = cell.gameObject().AddComponent<StickerPreviewUI>();
            view.gallery = gallery;
            view.btnPreview = eng::WeakRef<eng::Button>(&button);
            view.txtName = eng::WeakRef<eng::Text>(&name);
            view.imgSticker = eng::WeakRef<eng::Image>(&picture);
            view.groupLocked = eng::WeakRef<GameObject>(&lock.gameObject());
            return cell.gameObject();
        });
}

// Builds the page and wires its parts; the caller still has to set the gallery, the active state
// and the tab slot.
TabStickerPreview& BuildPreview(Scene& scene, Transform* pages, UiArt& art) {
    RectTransform& page = Stretched(scene, kPageName, pages);
    auto& tab = page.gameObject().AddComponent<TabStickerPreview>();
    RectTransform& panel = UiObject(scene, "Popup", &page);
    panel.SetAnchors({0.5f, 1}, {0.5f, 1});
    // With the pivot at 0.6, 60% of the height lies below it. At 1200 high and y = -900 the panel
    // runs from -420 down to -1620, and a taller picture extends it more downwards than upwards.
    panel.SetPivot({0.5f, 0.6f});
    // A starting size only: TabStickerPreview::LayOut sets the height again from the picture, as
    // it does for the border and the mask.
    panel.SetSizeDelta({900, 1200});
    panel.SetAnchoredPosition({0, -900});
    AddImage(panel, art.Panel(), UiPalette::Paper(), true);
    tab.popup = eng::WeakRef<RectTransform>(&panel);

    // Made before the mask so that it lies behind it, showing as a rim 1 wide at each side.
    RectTransform& border =
        PlacedAt(scene, "Border", &panel, {0.5f, 0.5f}, {kMaskWidth + 2, 900}, {0, 20});
    AddImage(border, art.Button(), Color::FromRgba8(205, 196, 222), true);
    tab.border = eng::WeakRef<RectTransform>(&border);
    RectTransform& mask = PlacedAt(scene, "Mask", &panel, {0.5f, 0.5f}, {kMaskWidth, 890}, {0, 20});
    mask.gameObject().AddComponent<eng::RectMask2D>();
    tab.mask = eng::WeakRef<RectTransform>(&mask);
    RectTransform& picture = UiObject(scene, "Picture", &mask);
    // The width follows the mask and only the height is free, which is what SetRatioFitter relies
    // on when it derives height from width.
    picture.SetAnchors({0, 0.5f}, {1, 0.5f});
    picture.SetPivot({0.5f, 0.5f});
    picture.SetSizeDelta({0, 890});
    auto& image = picture.gameObject().AddComponent<eng::Image>();
    image.SetRaycastTarget(false);
    tab.imgSticker = eng::WeakRef<eng::Image>(&image);
    // The image and the fitter are the same object, so resizing the fitter resizes the picture.
    tab.aspectRatioFitter = eng::WeakRef<RectTransform>(&picture);

    RectTransform& name = PlacedAt(scene, "Name", &panel, {0.5f, 1}, {820, 120}, {0, 90});
    AddImage(name, art.Button(), UiPalette::Berry(), true);
    tab.nameBanner = eng::WeakRef<RectTransform>(&name);
    RectTransform& nameText = Stretched(scene, "Text", &name);
    tab.txtStickerName =
        eng::WeakRef<eng::Text>(&uiparts::AddLabel(nameText, "", 64, Color::White()));

    // Each button is 380 wide and centred 210 off the middle, which leaves 40 between them.
    RectTransform& home = PlacedAt(scene, "BtnHome", &panel, {0.5f, 0}, {380, 130}, {-210, 85});
    tab.btnHome =
        eng::WeakRef<eng::Button>(&uiparts::AddButton(home, art.Button(), UiPalette::Mint()));
    RectTransform& homeText = Stretched(scene, "Text", &home);
    uiparts::AddLabel(homeText, "Themes", 56, Color::White());
    RectTransform& shop = PlacedAt(scene, "BtnShop", &panel, {0.5f, 0}, {380, 130}, {210, 85});
    tab.btnShop =
        eng::WeakRef<eng::Button>(&uiparts::AddButton(shop, art.Button(), UiPalette::Accent()));
    RectTransform& shopText = Stretched(scene, "Text", &shop);
    uiparts::AddLabel(shopText, "Shop", 56, Color::White());
    return tab;
}

}  // namespace

TabStickerPreview* AddStickerGallery(GameObject& uiRoot,
                                     std::shared_ptr<CatalogueThemeGallery> gallery,
                                     std::shared_ptr<UiArt> art) {
    Transform* screen = uiparts::FindByName(uiRoot.transform(), "ScreenHome");
    if (screen == nullptr) {
        return nullptr;
    }
    auto* home = screen->gameObject().GetComponent<ScreenHome>();
    HomeTabController* controller = home ? home->homeTabController.Get() : nullptr;
    Transform* pages = uiparts::FindByName(*screen, "Pages");
    // The lookups come before the first change, so a nullptr return leaves the tree as it was.
    if (controller == nullptr || pages == nullptr) {
        return nullptr;
    }
    Scene& scene = uiRoot.scene();
    bool active = true;
    if (Transform* old = uiparts::FindByName(*pages, kPageName)) {
        // The new page takes over the old one's active state, so a swap neither reveals a hidden
        // page nor hides the open one.
        active = old->gameObject().activeSelf();
        scene.DestroyImmediate(old->gameObject());
    }
    // `art` is dereferenced here and must not be null.
    TabStickerPreview& tab = BuildPreview(scene, pages, *art);
    tab.gallery = gallery;
    tab.gameObject().SetActive(active);
    constexpr std::size_t kPreviewTab = 1;
    // Grows a short list to two slots and never shrinks a longer one. The slot must match the
    // index 1 that StickerPreviewUI::OpenPreview raises.
    if (controller->tabs.size() <= kPreviewTab) {
        controller->tabs.resize(kPreviewTab + 1);
    }
    controller->tabs[kPreviewTab] = eng::WeakRef<BaseTabUI>(&tab);
    for (const auto& entry : controller->tabs) {
        // An empty slot casts to nullptr and is skipped. The cell height is copied into the prefab
        // now, so a later change to previewCellHeight doesn't reach its cells.
        if (auto* list = dynamic_cast<TabHome*>(entry.Get())) {
            list->previewPrefab = CellPrefab(art, gallery, list->previewCellHeight);
            list->collectionConfig = gallery;
        }
    }
    return &tab;
}

}  // namespace kyv
