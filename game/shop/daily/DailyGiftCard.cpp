/*
 * Builds the objects of one gift card under a parent and hands them to the view that runs it. The
 * parts are made from the outside in, and the view component is added last, once everything it
 * refers to exists. Only the static look is set here; the view's forced initialisation later
 * supplies the reward and chooses between button and countdown.
 */
#include "game/shop/daily/DailyGiftCard.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/views/ProductCard.h"
#include "game/economy/views/RewardUI.h"
#include "game/shop/daily/ShopDailyRewardUI.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiParts.h"

namespace kyv {

using uiparts::AddImage;
using uiparts::AddLabel;
using uiparts::Placed;
using uiparts::Stretched;

ShopDailyRewardUI& AddDailyGiftCard(eng::Scene& scene, eng::Transform* parent, UiArt& art,
                                    const ShopDailyRewardData& gift, eng::Vec2 size,
                                    eng::Vec2 position) {
    const bool isAds = gift.claimType == ShopDailyRewardClaimTypes::RewardAds;
    eng::RectTransform& card = Placed(scene, "DailyGift_" + gift.id, parent, size, position);
    AddImage(card, art.Panel(), eng::Color::FromRgba8(220, 246, 214), true);
    eng::RectTransform& title =
        Placed(scene, "Name", &card, {size.x - 24, 100}, {0, -60}, {0.5f, 1.0f});
    AddLabel(title, isAds ? "Video gift" : "Free gift", 42, UiPalette::Ink());

    // The reward: its icon and amount.
    eng::RectTransform& reward = Placed(scene, "Reward", &card, {size.x, size.y * 0.45f}, {0, 10});
    // The smaller share wins, so the square icon fits narrow and low cards alike: a 400 by 500
    // card gives min(168, 150) = 150.
    const float iconSize = std::min(size.x * 0.42f, size.y * 0.3f);
    eng::RectTransform& icon = Placed(scene, "Icon", &reward, {iconSize, iconSize}, {0, 20});
    eng::Image& image =
        AddImage(icon, RewardIcon(art, &gift.reward), RewardIconColor(&gift.reward), false);
    eng::RectTransform& amount =
        Placed(scene, "Amount", &reward, {size.x - 24, 60}, {0, 20}, {0.5f, 0.0f});
    // Starts empty; the reward is passed to this RewardUI in the view's ForceInitAwake.
    eng::Text& amountText = AddLabel(amount, "", 40, UiPalette::Ink());
    auto& rewardView = reward.gameObject().AddComponent<RewardUI>();
    rewardView.rewardId = gift.reward.id;
    rewardView.icon = eng::WeakRef<eng::Image>(&image);
    rewardView.txtReward = eng::WeakRef<eng::Text>(&amountText);

    // The claim button; its label is the claimable look, the countdown the claimed one.
    eng::RectTransform& buttonRect =
        Placed(scene, "BtnClaim", &card, {size.x * 0.8f, 100}, {0, 70}, {0.5f, 0.0f});
    eng::Button& button = uiparts::AddButton(buttonRect, art.Button(), UiPalette::Accent());
    // This group and the countdown both lie on the button, and the view's Refresh shows one of
    // them at a time.
    eng::RectTransform& fake = Stretched(scene, "GroupFakeBtn", &buttonRect);
    fake.SetOffsetMin({0, 8});
    AddLabel(fake, isAds ? "Watch ad" : "Claim", isAds ? 36 : 44, eng::Color::White());
    eng::RectTransform& countdown = Stretched(scene, "GroupCountdown", &buttonRect);
    countdown.SetOffsetMin({0, 8});
    eng::Text& countdownText = AddLabel(countdown, "", 44, UiPalette::Ink());
    // The card starts in the claimable look until the first Refresh reads the real state.
    countdown.gameObject().SetActive(false);

    auto& view = card.gameObject().AddComponent<ShopDailyRewardUI>();
    // The view keeps its own copy, so `gift` need not outlive this call. The fields must be filled
    // before ForceInitAwake, which reads them.
    view.dailyRewardData = gift;
    view.rewardUI = eng::WeakRef<RewardUI>(&rewardView);
    view.btnClaim = eng::WeakRef<eng::Button>(&button);
    view.groupFakeBtn = eng::WeakRef<eng::GameObject>(&fake.gameObject());
    view.groupCountdown = eng::WeakRef<eng::GameObject>(&countdown.gameObject());
    view.txtGroupCountdown = eng::WeakRef<eng::Text>(&countdownText);
    return view;
}

}  // namespace kyv
