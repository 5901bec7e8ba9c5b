#include "game/services/ServicesTypes.h"

#include "game/services/ServicesConfig.h"
#include "game/services/standin/StandInUIModule.h"

namespace KYV {

void RegisterServicesTypes(kyv::ConfigTypes& configTypes, kyv::ModuleTypes& moduleTypes) {
    configTypes.Register<ServicesConfig>();
    moduleTypes.Register<kyv::StandInUIModule>();
}

}  // namespace KYV
