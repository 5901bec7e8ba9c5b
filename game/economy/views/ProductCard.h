#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/config/ConfigNotFoundError.h"
#include "game/core/config/ConfigProvider.h"
#include "game/economy/views/IAPProductUI.h"
#include "game/shop/catalogue/IAPModuleConfig.h"
#include "game/ui/art/UiArt.h"

namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace kyv {

// The parts of one product card: its panel, and the labels and button a product view uses.
struct ProductCardParts {
    eng::RectTransform* card = nullptr;
    eng::Text* name = nullptr;
    eng::Text* price = nullptr;
    eng::Button* buy = nullptr;
};

// Builds a card of `size` at `position` in `parent`: a rounded panel with the product's
// icon (drawn from what it grants), its name and a price button. `productData` may be
// missing; the card then shows nothing for it.
ProductCardParts BuildProductCard(eng::Scene& scene, eng::Transform* parent, UiArt& art,
                                  const IAPProductData* productData, const std::string& name,
                                  eng::Vec2 size, eng::Vec2 position);

// The icon of one reward: its currency's, or its feature's, or a gift (also for none).
std::shared_ptr<eng::Sprite> RewardIcon(UiArt& art, const RewardData* reward);
// That icon's tint on a light card.
eng::Color RewardIconColor(const RewardData* reward);

// The icon for a product: the currency it grants, or the feature's, or a gift for a pack.
std::shared_ptr<eng::Sprite> ProductIcon(UiArt& art, const IAPProductData* productData);

// The icon's tint on a light card.
eng::Color ProductIconColor(const IAPProductData* productData);

// The catalogue product of `productId` in the shop's configuration, or none.
const IAPProductData* FindCatalogueProduct(const std::string& productId);

// A card of the catalogue product `productId` with a product view of type ViewT on it,
// selling at `placement`.
template <typename ViewT = IAPProductUI>
ViewT& AddProductCard(eng::Scene& scene, eng::Transform* parent, UiArt& art,
                      const std::string& productId, IAPPositions placement, eng::Vec2 size,
                      eng::Vec2 position) {
    const IAPProductData* data = FindCatalogueProduct(productId);
    ProductCardParts parts =
        BuildProductCard(scene, parent, art, data, "Product_" + productId, size, position);
    auto& view = parts.card->gameObject().template AddComponent<ViewT>();
    view.productData = data;
    view.productPosition = placement;
    view.txtProductName = eng::WeakRef<eng::Text>(parts.name);
    view.txtPrice = eng::WeakRef<eng::Text>(parts.price);
    view.btnPurchase = eng::WeakRef<eng::Button>(parts.buy);
    return view;
}

}  // namespace kyv
