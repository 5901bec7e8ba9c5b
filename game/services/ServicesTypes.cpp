#include "game/services/ServicesTypes.h"

#include "game/services/ServicesConfig.h"

namespace KYV {

void RegisterServicesTypes(kyv::ConfigTypes& configTypes, kyv::ModuleTypes& /*moduleTypes*/) {
    configTypes.Register<ServicesConfig>();
}

}  // namespace KYV
