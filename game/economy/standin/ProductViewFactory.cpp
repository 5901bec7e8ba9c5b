/*
 * Puts a StandInProductUI on the given object, stores the id, name and price it falls back on, and
 * returns it as an IAPProductUI.
 */
#include "game/economy/standin/ProductViewFactory.h"

#include "engine/scene/GameObject.h"
#include "game/economy/standin/StandInProductUI.h"

namespace kyv {

IAPProductUI& AddProductView(eng::GameObject& object, const std::string& productId,
                             const std::string& name, const std::string& price) {
    auto& view = object.AddComponent<StandInProductUI>();
    view.standInId = productId;
    view.standInName = name;
    view.standInPrice = price;
    return view;
}

}  // namespace kyv
