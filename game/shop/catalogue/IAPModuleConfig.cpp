/*
 * Loads the shop's catalogue and resolves product ids to its entries. Read has to fill
 * listProductDatas first, because the starter packs and the two offers are written as ids and
 * looked up in that list. They then share the catalogue's objects instead of holding copies.
 * Look-ups scan from the front and skip null entries, so the first of two equal ids wins.
 */
#include "game/shop/catalogue/IAPModuleConfig.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {

namespace {

// The catalogue entry of `productId`, or none.
std::shared_ptr<IAPProductData> Entry(const std::vector<std::shared_ptr<IAPProductData>>& list,
                                      const std::string& productId) {
    for (const auto& product : list) {
        if (product && product->productId == productId) {
            return product;
        }
    }
    return nullptr;
}

}  // namespace

void IAPModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    reader.ReadRefList("listProductDatas", listProductDatas);
    reader.Read("productDatasFolderPath", productDatasFolderPath);
    // The starter packs and the offer products name catalogue entries by product id, so each
    // is the catalogue's own asset.
    auto named = [&](const nlohmann::json& value, const char* key) {
        // A value of the wrong kind is logged; an id that is not in the catalogue gives null
        // without a log entry.
        if (!value.is_string()) {
            reader.LogWrongKind(key);
            return std::shared_ptr<IAPProductData>();
        }
        return Entry(listProductDatas, value.get<std::string>());
    };
    // A missing key or a value that is no array keeps the present list. An array replaces it,
    // minus the ids that do not resolve: two ids of which one is unknown leave a single pack.
    if (const nlohmann::json* packs = reader.Find("listStarterPackDatas")) {
        if (packs->is_array()) {
            listStarterPackDatas.clear();
            for (const nlohmann::json& element : *packs) {
                if (auto product = named(element, "listStarterPackDatas")) {
                    listStarterPackDatas.push_back(std::move(product));
                }
            }
        } else {
            reader.LogWrongKind("listStarterPackDatas");
        }
    }
    // Unlike a pack in the list, an offer that does not resolve is stored as null, so users of
    // either offer must check for it.
    if (const nlohmann::json* lucky = reader.Find("productLuckyPack")) {
        productLuckyPack = named(*lucky, "productLuckyPack");
    }
    if (const nlohmann::json* super = reader.Find("productSuperPack")) {
        productSuperPack = named(*super, "productSuperPack");
    }
}

void IAPModuleConfig::VisitConfigs(ConfigVisitor& visitor) const {
    // Packs and offers are also catalogue entries, so a visitor can meet the same object more than
    // once.
    visitor.List(listProductDatas);
    visitor.List(listStarterPackDatas);
    visitor.Field(productLuckyPack);
    visitor.Field(productSuperPack);
}

const IAPProductData* IAPModuleConfig::GetProductById(const std::string& productId) const {
    for (const auto& product : listProductDatas) {
        if (product && product->productId == productId) {
            // The pointer is borrowed and must not outlive the catalogue's entry.
            return product.get();
        }
    }
    return nullptr;
}

}  // namespace kyv
