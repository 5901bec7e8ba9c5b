/*
 * Builds product cards and picks their icons from what the product grants. A single reward decides
 * the icon and its tint, while a pack or missing product falls back to the gift. The card's labels
 * start empty: the product view placed on it writes the name and price when it wakes, through the
 * pointers returned here.
 */
#include "game/economy/views/ProductCard.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/ui/art/UiParts.h"

namespace kyv {

using uiparts::AddImage;
using uiparts::AddLabel;
using uiparts::Placed;
using uiparts::Stretched;

// Only a missing configuration is turned into null; other exceptions pass through. The caller gets
// a plain pointer and does not own the product.
const IAPProductData* FindCatalogueProduct(const std::string& productId) {
    try {
        return ConfigProvider::Get<IAPModuleConfig>()->GetProductById(productId);
    } catch (const ConfigNotFoundError&) {
        return nullptr;
    }
}

std::shared_ptr<eng::Sprite> RewardIcon(UiArt& art, const RewardData* reward) {
    if (reward == nullptr) {
        return art.GiftIcon();
    }
    const std::string& id = reward->id;
    bool isCurrency = false;
    // The currency is used only if the call sets isCurrency; otherwise the id is compared with the
    // feature rewards below.
    const CurrencyTypes currency = RewardUtils::ToCurrency(id, isCurrency);
    if (isCurrency) {
        return art.CurrencyIcons().Icon(currency);
    }
    if (id == RewardUtils::NO_ADS) {
        return art.NoAdsIcon();
    }
    if (id == RewardUtils::SUPER_CHARGE) {
        return art.BoltIcon();
    }
    if (id == RewardUtils::TRASH_BIN) {
        return art.TrashIcon();
    }
    // Quick freeze and game pass rewards share the star. Any id not matched by now gets the gift,
    // so a new reward type still has an icon.
    if (id == RewardUtils::QUICK_FREEZE || RewardUtils::IsGamePassReward(id)) {
        return art.StarIcon();
    }
    return art.GiftIcon();
}

eng::Color RewardIconColor(const RewardData* reward) {
    // The no-ads sign is drawn white for coloured buttons; on a light card it takes colour.
    const bool isNoAds = reward != nullptr && reward->id == RewardUtils::NO_ADS;
    return isNoAds ? UiPalette::Berry() : eng::Color::White();
}

namespace {

// The one reward a product grants, or none for a pack of several.
const RewardData* SingleReward(const IAPProductData* productData) {
    // An empty list gives null just as a pack does. The pointer leads into the product's own list,
    // so it holds only while that list is unchanged.
    return productData != nullptr && productData->listRewards.size() == 1
               ? &productData->listRewards.front()
               : nullptr;
}

}  // namespace

std::shared_ptr<eng::Sprite> ProductIcon(UiArt& art, const IAPProductData* productData) {
    return RewardIcon(art, SingleReward(productData));
}

eng::Color ProductIconColor(const IAPProductData* productData) {
    return RewardIconColor(SingleReward(productData));
}

ProductCardParts BuildProductCard(eng::Scene& scene, eng::Transform* parent, UiArt& art,
                                  const IAPProductData* productData, const std::string& name,
                                  eng::Vec2 size, eng::Vec2 position) {
    ProductCardParts parts;
    eng::RectTransform& card = Placed(scene, name, parent, size, position);
    AddImage(card, art.Panel(), eng::Color::FromRgba8(255, 236, 200), true);
    // The smaller limit wins, so the icon fits both narrow and flat cards: at 300 by 400 the width
    // allows 126 and the height 120, giving 120.
    parts.card = &card;
    // The name takes two lines at the top, the icon the middle, the price the bottom.
    const float iconSize = std::min(size.x * 0.42f, size.y * 0.3f);
    eng::RectTransform& icon =
        Placed(scene, "Icon", &card, {iconSize, iconSize}, {0, -size.y * 0.02f});
    AddImage(icon, ProductIcon(art, productData), ProductIconColor(productData), false);
    // The name is 24 units narrower than the card, which leaves 12 on each side when centred. Its
    // height and the button's are fixed, so a very low card would make them overlap.
    eng::RectTransform& title =
        Placed(scene, "Name", &card, {size.x - 24, 100}, {0, -60}, {0.5f, 1.0f});
    parts.name = &AddLabel(title, "", 42, UiPalette::Ink());
    eng::RectTransform& buy =
        Placed(scene, "BtnPurchase", &card, {size.x * 0.8f, 100}, {0, 70}, {0.5f, 0.0f});
    parts.buy = &uiparts::AddButton(buy, art.Button(), UiPalette::Accent());
    eng::RectTransform& price = Stretched(scene, "Price", &buy);
    // Raises the label's lower edge by 8 units, so the price sits slightly above the middle of the
    // button.
    price.SetOffsetMin({0, 8});
    parts.price = &AddLabel(price, "", 46, eng::Color::White());
    // All four pointers are set by now, even without product data, so AddProductCard can use them
    // unchecked.
    return parts;
}

}  // namespace kyv
