/*
 * Builds the game pass's UI objects in code and hangs them in the scene: three popups, a home page
 * bar and a tag on the shop cards. Each builder places rectangles, adds a view component and hands
 * it weak references to the parts it will drive, so the views hold no ownership of scene objects.
 * AddGamePassViews runs the builders once with one shared icon set. The pass popup is finished in
 * two stages: its frame is made at once, while the level rows and end-of-season cells wait in the
 * buildRows callback until a pass module is supplied.
 */
#include "game/features/pass/GamePassViewsBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/economy/views/ProductCard.h"
#include "game/economy/views/RewardChestUI.h"
#include "game/economy/views/RewardGroupUI.h"
#include "game/economy/views/RewardUI.h"
#include "game/features/pass/GamePassIcons.h"
#include "game/features/pass/GamePassModule.h"
#include "game/features/pass/GamePassViews.h"
#include "game/ui/animation/SimpleProgressBar.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/home/icons/HomeFeatureIcon.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/popups/PopupFrame.h"
#include "game/ui/popups/settings/BasePopupFeatureInfo.h"

namespace kyv {
namespace {

using eng::Color;
using eng::RectTransform;
using eng::Scene;
using eng::Transform;
using uiparts::AddImage;
using uiparts::AddText;
using uiparts::Placed;
using uiparts::Stretched;

// Distance from one row to the next as well as the height of a row, so rows touch and their level
// bars join into one line.
constexpr float kRowHeight = 180.0f;
// The track columns derive from this width: Free is centred at -330/2 - 60 = -225 and Premium at
// 330/2 + 110 = 275. BuildRows and the headings in BuildPassPopup each write out these sums, so a
// change to one must be made in the other.
constexpr float kSlotWidth = 330.0f;
// The level badges' column, and the bar that joins them.
constexpr float kBadgeX = -390.0f;
constexpr float kBarWidth = 26.0f;

// A reward cell of `id`: its icon on the left, its amount on the right.
RewardUI& AddRewardCell(Scene& scene, eng::Transform* parent, const GamePassIcons& icons,
                        const std::string& id, eng::Vec2 size, eng::Vec2 position) {
    // Positions count from the cell's centre. A 200 by 64 cell gets a 64-wide square icon centred
    // at -100 + 32 = -68, and the amount takes the other 136 units, centred at 32, so the two meet
    // at -36 without overlapping.
    RectTransform& cell = Placed(scene, "Reward" + id, parent, size, position);
    RectTransform& icon =
        Placed(scene, "Icon", &cell, {size.y, size.y}, {-size.x / 2 + size.y / 2, 0});
    eng::Image& image = AddImage(icon, nullptr, Color::White(), false);
    icons.RewardIcon(id).ApplyTo(image);
    RectTransform& amount =
        Placed(scene, "Amount", &cell, {size.x - size.y, size.y}, {size.y / 2, 0});
    // The amount starts empty, since this function is given an id and no quantity. The text size
    // follows the cell's height, so cells of different sizes keep their proportions.
    eng::Text& text = uiparts::AddLabel(amount, "", size.y * 0.6f, UiPalette::Ink());
    auto& reward = cell.gameObject().AddComponent<RewardUI>();
    reward.rewardId = id;
    reward.icon = eng::WeakRef<eng::Image>(&image);
    reward.txtReward = eng::WeakRef<eng::Text>(&text);
    return reward;
}

// One cell per reward id of `rewards`, side by side under `parent`, in a group that lights
// the cells of the list it is given.
RewardGroupUI& AddRewardCells(Scene& scene, RectTransform& parent, const GamePassIcons& icons,
                              const std::vector<RewardData>& rewards, eng::Vec2 cellSize) {
    // Repeated ids are folded into one cell and keep the order of first appearance: gem, coin, gem
    // gives a gem cell and then a coin cell. The linear search suits the short lists a row
    // carries.
    std::vector<std::string> ids;
    for (const RewardData& reward : rewards) {
        if (std::find(ids.begin(), ids.end(), reward.id) == ids.end()) {
            ids.push_back(reward.id);
        }
    }
    auto& group = parent.gameObject().AddComponent<RewardGroupUI>();
    // Centre of the leftmost cell, chosen so that the run is centred on the parent: three cells of
    // width 140 sit at -140, 0 and 140, two at -70 and 70. The count becomes a float before 1 is
    // subtracted, so an empty list cannot wrap around; it simply makes no cells.
    const float first = -cellSize.x * (static_cast<float>(ids.size()) - 1) / 2;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        group.listRewardUIs.emplace_back(
            &AddRewardCell(scene, &parent, icons, ids[i], cellSize,
                           {first + cellSize.x * static_cast<float>(i), 0}));
    }
    return group;
}

// The chest picture a row names for a track (the default one when it names none).
PassPicture ChestOf(const GamePassIcons& icons, const GamePassRewardData& row, GamePassTiers tier) {
    // The lookup uses find because the row is const and a track may have no entry; in that case an
    // empty name is passed on.
    const auto named = row.dictChestIcons.find(tier);
    return icons.ChestIcon(named != row.dictChestIcons.end() ? named->second : "");
}

// One track's slot of a row, at `x` in the row.
GamePassRewardUI& AddSlot(Scene& scene, RectTransform& row, UiArt& art, const GamePassIcons& icons,
                          const GamePassRewardData& data, GamePassTiers tier, float x) {
    const bool premium = tier == GamePassTiers::Premium;
    // A row may have no rewards for a track. The pointer then stays null, the list below is empty,
    // and the slot is still built with its state widgets but with neither a reward cell nor a
    // chest.
    const auto track = data.dictRewards.find(tier);
    const std::vector<RewardData>* rewards =
        track != data.dictRewards.end() ? &track->second : nullptr;
    RectTransform& slot =
        Placed(scene, premium ? "Premium" : "Free", &row, {kSlotWidth, kRowHeight - 20}, {x, 0});
    AddImage(slot, art.Button(), premium ? Color::FromRgba8(255, 226, 150) : UiPalette::Paper(),
             true);
    auto& view = slot.gameObject().AddComponent<GamePassRewardUI>();
    view.tier = tier;
    const std::vector<RewardData> list = rewards != nullptr ? *rewards : std::vector<RewardData>{};
    if (list.size() == 1) {
        // The slot is 160 high, from -80 to 80. The cell covers 3 to 67 and the claim button below
        // covers -73 to -3, so reward and state stay apart.
        view.rewardSingleUI = eng::WeakRef<RewardUI>(
            &AddRewardCell(scene, &slot, icons, list.front().id, {200, 64}, {0, 35}));
    } else if (list.size() > 1) {
        // Several rewards: a chest whose bubble, above the slot, lists them.
        RectTransform& chestRect = Placed(scene, "Chest", &slot, {80, 80}, {0, 35});
        const PassPicture picture = ChestOf(icons, data, tier);
        eng::Button& open = uiparts::AddButton(chestRect, picture.sprite, picture.tint);
        auto& chest = chestRect.gameObject().AddComponent<RewardChestUI>();
        chest.btnInfo = eng::WeakRef<eng::Button>(&open);
        // The bubble is a child of the chest, so it moves with it. Its centre is 95 above the
        // chest and so 130 above the slot's centre; at 90 high it spans 85 to 175, just clear of
        // the slot's top edge at 80.
        RectTransform& bubble = Placed(scene, "Bubble", &chestRect, {300, 90}, {0, 95});
        AddImage(bubble, art.Button(), UiPalette::Paper(), true);
        chest.groupInfo = eng::WeakRef<eng::GameObject>(&bubble.gameObject());
        chest.rewardGroupUI =
            eng::WeakRef<RewardGroupUI>(&AddRewardCells(scene, bubble, icons, list, {140, 56}));
        view.rewardChestUI = eng::WeakRef<RewardChestUI>(&chest);
    }
    // The claim button, the Claimed text and the Locked text share one spot at the bottom of the
    // slot, so one of them is meant to show at a time. The first two are switched off here and
    // Locked is left on, which makes locked the starting state.
    eng::Button& claim = AddPanelButton(scene, &slot, art, "BtnClaim", "CLAIM", UiPalette::Mint(),
                                        {220, 70}, {0, -38});
    // AddPanelButton returns the button alone, so its caption is looked up among the children to
    // change the text size.
    if (eng::Text* caption = claim.gameObject().GetComponentInChildren<eng::Text>(true)) {
        caption->SetFontSize(40);
    }
    view.btnClaim = eng::WeakRef<eng::Button>(&claim);
    claim.gameObject().SetActive(false);
    RectTransform& claimed = Placed(scene, "Claimed", &slot, {220, 60}, {0, -38});
    AddText(scene, &claimed, "Claimed", 36, UiPalette::Accent());
    view.groupClaimed = eng::WeakRef<eng::GameObject>(&claimed.gameObject());
    claimed.gameObject().SetActive(false);
    RectTransform& locked = Placed(scene, "Locked", &slot, {220, 60}, {0, -38});
    AddText(scene, &locked, "Locked", 36, Color::FromRgba8(150, 140, 170));
    view.groupLocked = eng::WeakRef<eng::GameObject>(&locked.gameObject());
    return view;
}

// The bar from a row's top down through its badge to the next row, filled from the top.
GamePassProgressBar& AddLevelBar(Scene& scene, RectTransform& row, UiArt& art) {
    // Anchor and pivot are both at the top, so with an offset of 0 the bar hangs from the row's
    // top edge down its full 180 units. With a centre pivot it would sit half a row too high.
    RectTransform& track =
        Placed(scene, "Progress", &row, {kBarWidth, kRowHeight}, {kBadgeX, 0}, {0.5f, 1});
    track.SetPivot({0.5f, 1});
    AddImage(track, nullptr, Color::FromRgba8(200, 190, 215), false);
    RectTransform& fillRect = Stretched(scene, "Fill", &track);
    eng::Image& fill = AddImage(fillRect, art.BarFill(), UiPalette::Sun(), false);
    // The fill has to cover the whole narrow track whatever the shape of its sprite, so the aspect
    // is not kept.
    fill.SetPreserveAspect(false);
    // Filled from the top, the amount reads as progress down the list: 0.5 reaches 90 units down,
    // which is the centre of the level badge, and 1 reaches the next row.
    fill.SetType(eng::Image::Type::Filled);
    fill.SetFillMethod(eng::Image::FillMethod::Vertical);
    fill.SetFillOrigin(static_cast<int>(eng::Image::OriginVertical::Top));
    fill.SetFillAmount(0.0f);
    auto& bar = track.gameObject().AddComponent<GamePassProgressBar>();
    bar.progress = eng::WeakRef<eng::Image>(&fill);
    return bar;
}

// The rows of the pass's levels, top to bottom, under the popup's rows' parent.
void BuildRows(PopupGamePass& popup, const GamePassModule& pass, std::shared_ptr<UiArt> art,
               const GamePassIcons& icons) {
    // The parent is held weakly, so it can be gone by the time the rows are asked for; nothing is
    // built then. Rows are appended and earlier ones are not cleared, so this is to run once for a
    // popup.
    RectTransform* content = popup.groupRewardsParent.Get();
    if (content == nullptr) {
        return;
    }
    Scene& scene = content->gameObject().scene();
    const GamePassModuleConfig& config = pass.ThisConfig();
    // Running distance from the top of the content to the top of the next row. Rows are placed by
    // their centres, so they land at -90, -270, -450 and so on, in the order of the configuration.
    float y = 0;
    for (const GamePassRewardData& data : config.listRewards) {
        RectTransform& row = Placed(scene, "Level_" + std::to_string(data.level), content,
                                    {880, kRowHeight}, {0, -y - kRowHeight / 2}, {0.5f, 1});
        auto& view = row.gameObject().AddComponent<GamePassRewardRowUI>();
        view.level = data.level;
        view.progressBar = eng::WeakRef<GamePassProgressBar>(&AddLevelBar(scene, row, *art));
        for (GamePassTiers tier : kGamePassTiers) {
            // Free lands at -225 and Premium at 275, under the headings of the same name.
            const float x =
                tier == GamePassTiers::Premium ? kSlotWidth / 2 + 110 : -kSlotWidth / 2 - 60;
            view.listRewardUIs.emplace_back(&AddSlot(scene, row, *art, icons, data, tier, x));
        }
        RectTransform& badge = Placed(scene, "Level", &row, {120, 120}, {kBadgeX, 0});
        // Both colours are stored on the view so that it can switch the badge later; the badge
        // itself starts in the locked colour.
        view.sprLevelUnlock = Color::FromRgba8(255, 196, 60);
        view.sprLevelLock = Color::FromRgba8(170, 160, 190);
        view.iconLevel =
            eng::WeakRef<eng::Image>(&AddImage(badge, art->Circle(), view.sprLevelLock, false));
        AddText(scene, &badge, std::to_string(data.level), 52, Color::White());
        // The marker under a reached level lies on the row's lower edge.
        view.bottomPos = eng::WeakRef<RectTransform>(
            &Placed(scene, "BottomPos", &row, {0, 0}, {0, -kRowHeight / 2}));
        // The popup's list follows the configuration's order, one entry for each row built.
        popup._listRewardRows.emplace_back(&view);
        y += kRowHeight;
    }
    // The width part is 0 because the content is anchored to both sides of the viewport and takes
    // its width from there. The height is what makes the list scroll: ten rows give 10 * 180 + 20
    // = 1820 inside a viewport of 800.
    content->SetSizeDelta({0, y + 20});
}

// Positions count from the panel's centre, and the panel reaches 780 up and down. From the top
// come the timer at 620, the headings at 560, the list from 530 to -270, the season text down to
// -360, its rewards from -380 to -460, and the buttons from -555 to -705. Making the list taller
// means moving what lies below it.
void BuildPassPopup(Scene& scene, Transform* layer, const std::shared_ptr<UiArt>& art,
                    const std::shared_ptr<const GamePassIcons>& icons) {
    // MakePopupFrame fills this in; the parts below are parented to it.
    RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<PopupGamePass>(scene, layer, *art, "PopupGamePass", "Game Pass",
                                                {1000, 1560}, panel);
    RectTransform& timer = Placed(scene, "Timer", panel, {600, 70}, {0, 620});
    popup.txtTimer = eng::WeakRef<eng::Text>(&AddText(scene, &timer, "", 46, UiPalette::Berry()));
    RectTransform& heads = Placed(scene, "Tracks", panel, {880, 60}, {0, 560});
    RectTransform& free =
        Placed(scene, "Free", &heads, {kSlotWidth, 60}, {-kSlotWidth / 2 - 60, 0});
    AddText(scene, &free, "Free", 42, UiPalette::Ink());
    RectTransform& premium =
        Placed(scene, "Premium", &heads, {kSlotWidth, 60}, {kSlotWidth / 2 + 110, 0});
    AddText(scene, &premium, "Premium", 42, UiPalette::Ink());

    RectTransform& viewport = Placed(scene, "ScrollRewards", panel, {900, 800}, {0, 130});
    // Clips the rows to the viewport; without it they would be drawn over the headings and the
    // buttons.
    viewport.gameObject().AddComponent<eng::RectMask2D>();
    AddImage(viewport, art->Panel(), Color::FromRgba8(255, 255, 255, 60), true);
    auto& scroll = viewport.gameObject().AddComponent<eng::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetMovementType(eng::ScrollRect::MovementType::Clamped);
    RectTransform& content = uiparts::UiObject(scene, "GroupRewards", &viewport);
    // Stretched along the viewport's top edge with the pivot on top, the content grows downwards
    // when BuildRows sets its height, and the first row stays at the top.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    scroll.SetContent(&content);
    // The current-level marker: a bar across the list on the last reached level's lower edge.
    RectTransform& marker = Placed(scene, "ImgUnlockBar", &content, {900, 16}, {0, 0}, {0.5f, 1});
    AddImage(marker, art->BarFill(), UiPalette::Sun(), false).SetPreserveAspect(false);
    RectTransform& dot = Placed(scene, "Dot", &marker, {44, 44}, {kBadgeX, 0});
    AddImage(dot, art->Circle(), UiPalette::Sun(), false);
    marker.gameObject().SetActive(false);
    popup.imgUnlockBar = eng::WeakRef<RectTransform>(&marker);
    popup.scrollRewards = eng::WeakRef<eng::ScrollRect>(&scroll);
    popup.groupRewardsParent = eng::WeakRef<RectTransform>(&content);

    RectTransform& end = Placed(scene, "EndSeason", panel, {880, 90}, {0, -315});
    popup.txtEndSeasonDescription =
        eng::WeakRef<eng::Text>(&AddText(scene, &end, "", 38, UiPalette::Ink(), false));
    // The callback outlives this function, so it copies the shared pointers to the art and the
    // icons and holds this rectangle weakly: the scene owns the object and may destroy it first.
    RectTransform& endRewards = Placed(scene, "EndSeasonRewards", panel, {880, 80}, {0, -420});
    // The rows and the end-of-season cells follow the pass's table, known once it is made.
    popup.buildRows = [art, icons, endRewards = eng::WeakRef<RectTransform>(&endRewards)](
                          PopupGamePass& self, const GamePassModule& pass) {
        BuildRows(self, pass, art, *icons);
        // The rows do not depend on this rectangle, so they are built even when it is gone; the
        // end-of-season cells are then left out.
        if (RectTransform* cells = endRewards.Get()) {
            self.rewardEndSeasonChest = eng::WeakRef<RewardGroupUI>(
                &AddRewardCells(cells->gameObject().scene(), *cells, *icons,
                                pass.ThisConfig().endSeasonRewards, {220, 70}));
        }
    };
    RectTransform& lock = Placed(scene, "EndSeasonLock", panel, {60, 60}, {-460, -315});
    AddImage(lock, art->Circle(), UiPalette::Berry(), false);
    popup.iconEndSeasonLock = eng::WeakRef<eng::GameObject>(&lock.gameObject());
    // PLAY spans -410 to -50 and PREMIUM 30 to 390, which leaves a gap of 80 between them.
    popup.btnPlay = eng::WeakRef<eng::Button>(&AddPanelButton(
        scene, panel, *art, "BtnPlay", "PLAY", UiPalette::Accent(), {360, 150}, {-230, -630}));
    popup.btnPremium = eng::WeakRef<eng::Button>(&AddPanelButton(
        scene, panel, *art, "BtnPremium", "PREMIUM", UiPalette::Sun(), {360, 150}, {210, -630}));
    popup.btnInfo = eng::WeakRef<eng::Button>(&AddPanelButton(
        scene, panel, *art, "BtnInfo", "?", UiPalette::Theme(2), {110, 110}, {-440, 700}));
}

// The frame's return value is dropped because the popup shows fixed text and has no parts to hand
// over. The lines are literals, not read from the configuration, so a change to the rules they
// describe must be repeated here.
void BuildInfoPopup(Scene& scene, Transform* layer, UiArt& art) {
    RectTransform* panel = nullptr;
    MakePopupFrame<PopupGamePassInfo>(scene, layer, art, "PopupGamePassInfo", "Game Pass",
                                      {900, 900}, panel);
    AddFeatureInfoRows(*panel, art,
                       {"Win levels to earn pass points", "Each pass level opens its rewards",
                        "Premium opens a second track", "A new season every 30 days"},
                       {800, 120}, 44, 230, 150);
}

void BuildPromotionPopup(Scene& scene, Transform* layer, UiArt& art) {
    RectTransform* panel = nullptr;
    auto& popup = MakePopupFrame<PopupGamePassPromotion>(
        scene, layer, art, "PopupGamePassPromotion", "Premium Pass", {900, 1000}, panel);
    RectTransform& pitch = Placed(scene, "Pitch", panel, {800, 120}, {0, 300});
    AddText(scene, &pitch, "Double rewards on every pass level!", 46, UiPalette::Ink(), false);
    RectTransform& timer = Placed(scene, "Timer", panel, {600, 70}, {0, 200});
    popup.txtTimer = eng::WeakRef<eng::Text>(&AddText(scene, &timer, "", 46, UiPalette::Berry()));
    // The card carries an IAPGamePassUI component, which WireShopEntries uses to tell such cards
    // from the shop's own.
    IAPGamePassUI& card = AddProductCard<IAPGamePassUI>(
        scene, panel, art, "game_pass_premium", IAPPositions::GamePass, {400, 420}, {0, -150});
    card.tier = GamePassTiers::Premium;
}

void AddHomeBar(eng::GameObject& uiRoot, UiArt& art,
                const std::shared_ptr<const GamePassIcons>& icons) {
    HomeFeatureIconParts parts = AddHomeFeatureIcon(uiRoot, art, "GamePassHomeProgressBar", "",
                                                    UiPalette::Theme(3), art.StarIcon());
    // Without a rectangle there is nothing to attach to, so the bar is skipped. The button and the
    // caption are taken to come with the rectangle.
    if (parts.rect == nullptr) {
        return;
    }
    Scene& scene = uiRoot.scene();
    auto& bar = parts.rect->gameObject().AddComponent<GamePassHomeProgressBar>();
    bar.btn = eng::WeakRef<eng::Button>(parts.button);
    bar.txtTimer = eng::WeakRef<eng::Text>(parts.caption);
    // The timer group is the caption's own object, so switching the group off hides the text too.
    bar.groupTimer = eng::WeakRef<eng::GameObject>(&parts.caption->gameObject());
    SimpleProgressBar& progress =
        AddProgressBar(parts.rect, art, "Progress", {140, 30}, {0, -90}, UiPalette::Sun(), true);
    bar.progressBar = eng::WeakRef<SimpleProgressBar>(&progress);
    bar.icons = icons;
    // The reward cell added below brings a second object named "Icon", so the star is looked up
    // before that cell exists.
    if (eng::Transform* star = uiparts::FindByName(*parts.rect, "Icon")) {
        bar.iconPass = eng::WeakRef<eng::GameObject>(&star->gameObject());
    }
    // The target level's free reward, where the pass's star stands while it is locked.
    RewardUI& reward = AddRewardCell(scene, parts.rect, *icons, "", {136, 60}, {0, 22});
    if (eng::Text* amount = reward.txtReward.Get()) {
        amount->SetColor(Color::White());
    }
    reward.SetActive(false);
    bar.rewardUI = eng::WeakRef<RewardUI>(&reward);
    RectTransform& chest = Placed(scene, "Chest", parts.rect, {84, 84}, {0, 22});
    bar.iconChest = eng::WeakRef<eng::Image>(&AddImage(chest, nullptr, Color::White(), false));
    chest.gameObject().SetActive(false);
    RectTransform& lock = Placed(scene, "Lock", parts.rect, {70, 70}, {0, 18});
    AddImage(lock, art.Circle(), Color::FromRgba8(90, 70, 120, 220), false);
    bar.iconLock = eng::WeakRef<eng::GameObject>(&lock.gameObject());
    RectTransform& unlock = Placed(scene, "UnlockLevel", parts.rect, {200, 40}, {0, -50});
    bar.txtUnlockLevel =
        eng::WeakRef<eng::Text>(&uiparts::AddLabel(unlock, "", 26, Color::White()));
    RectTransform& noti = Placed(scene, "Noti", parts.rect, {44, 44}, {56, 56});
    AddImage(noti, art.Circle(), UiPalette::Accent(), false);
    bar.iconNoti = eng::WeakRef<eng::GameObject>(&noti.gameObject());
    // Hidden until the pass, once made, reveals it.
    parts.rect->gameObject().SetActive(false);
}

// The shop pages' Premium cards follow the pass: offered from its level on, while Premium
// is not active.
void WireShopEntries(eng::GameObject& uiRoot) {
    // Cards are matched by exact name among the objects present at this moment, so the shop pages
    // have to be built before this runs.
    for (eng::GameObject* object : uiRoot.scene().AllObjects(true)) {
        if (object->name() == "Product_game_pass_premium" &&
            object->GetComponent<IAPGamePassUI>() == nullptr) {
            object->AddComponent<GamePassShopItem>();
        }
    }
}

}  // namespace

// Meant to run once for a UI tree: a second call would add another set of popups and tag the shop
// cards again.
void AddGamePassViews(eng::GameObject& uiRoot, const std::shared_ptr<UiArt>& art) {
    const auto icons = std::make_shared<const GamePassIcons>(art);
    // The popups go into the first popup layer found, hence the break. With no layer they are
    // skipped, while the home bar and the shop cards are still handled.
    for (GlobalPopupController* layer :
         uiRoot.GetComponentsInChildren<GlobalPopupController>(true)) {
        BuildPassPopup(uiRoot.scene(), &layer->transform(), art, icons);
        BuildInfoPopup(uiRoot.scene(), &layer->transform(), *art);
        BuildPromotionPopup(uiRoot.scene(), &layer->transform(), *art);
        break;
    }
    AddHomeBar(uiRoot, *art, icons);
    WireShopEntries(uiRoot);
}

}  // namespace kyv
