#pragma once

#include <string>

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class IAPProductUI;

// Adds the product view of the catalogue product `productId` to `object` (its product data
// found in the shop's configuration; none when the catalogue lacks the id, which the view
// logs when the UI wakes it).
IAPProductUI& AddProductView(eng::GameObject& object, const std::string& productId);

}  // namespace kyv
