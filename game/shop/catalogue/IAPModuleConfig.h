#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/modules/BaseModuleConfig.h"
#include "game/shop/catalogue/IAPProductData.h"

namespace kyv {

// The shop's catalogue: every product look-up searches `listProductDatas` only; the starter
// packs and the two offer products are entries of it as well.
class IAPModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(IAPModuleConfig, "_KYV.IAPModuleConfig")

    std::vector<std::shared_ptr<IAPProductData>> listProductDatas;
    std::vector<std::shared_ptr<IAPProductData>> listStarterPackDatas;
    std::shared_ptr<IAPProductData> productLuckyPack;
    std::shared_ptr<IAPProductData> productSuperPack;
    std::string productDatasFolderPath;

    void Read(const ConfigReader& reader) override;
    void VisitConfigs(ConfigVisitor& visitor) const override;

    // The first catalogue product of exactly that id, or none.
    const IAPProductData* GetProductById(const std::string& productId) const;
};

}  // namespace kyv
