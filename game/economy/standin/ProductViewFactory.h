#pragma once

#include <string>

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class IAPProductUI;

// Adds the product view of `productId` to `object`: the view that stands in for the shop's
// until the shop lands, showing `name` and `price` while it has no product data.
IAPProductUI& AddProductView(eng::GameObject& object, const std::string& productId,
                             const std::string& name = {}, const std::string& price = {});

}  // namespace kyv
