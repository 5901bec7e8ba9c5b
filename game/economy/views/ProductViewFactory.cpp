/*
 * Attaches a product view to a game object and looks up its catalogue entry; if the configuration
 * is not found, the view is still returned, with null product data.
 */
#include "game/economy/views/ProductViewFactory.h"

#include "engine/scene/GameObject.h"
#include "game/core/config/ConfigProvider.h"
#include "game/economy/views/IAPProductUI.h"
#include "game/shop/catalogue/IAPModuleConfig.h"

namespace kyv {

IAPProductUI& AddProductView(eng::GameObject& object, const std::string& productId) {
    auto& view = object.AddComponent<IAPProductUI>();
    try {
        view.productData = ConfigProvider::Get<IAPModuleConfig>()->GetProductById(productId);
    } catch (const ConfigNotFoundError&) {
        view.productData = nullptr;
    }
    return view;
}

}  // namespace kyv
