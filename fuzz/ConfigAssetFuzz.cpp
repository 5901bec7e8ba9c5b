// Configuration assets: one asset file of the game's configuration folder. The first byte
// picks which asset the rest of the input stands for.
#include <iterator>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "game/core/config/ConfigAssets.h"
#include "game/core/config/ConfigTypes.h"
#include "game/core/config/CoreConfigTypes.h"
#include "game/core/modules/CoreModuleTypes.h"
#include "game/core/modules/ModuleTypes.h"
#include "game/services/ServicesTypes.h"

namespace {

// The position in this list is what an input's first byte selects, so reordering or adding names
// changes which asset existing inputs stand for.
const char* const kAssetNames[] = {
    "GameConfig",          "ModulesConfig",        "ServicesConfig",     "GamePresetConfig",
    "SaveModuleConfig",    "TimeModuleConfig",     "EnergyModuleConfig", "CurrencyModuleConfig",
    "LootBoxModuleConfig", "RemoteConfigResource",
};

// Built on the first call and shared by later ones, so registration happens once per process and
// not for each input.
std::shared_ptr<kyv::ConfigTypes> Types() {
    static std::shared_ptr<kyv::ConfigTypes> types = [] {
        auto configTypes = std::make_shared<kyv::ConfigTypes>();
        kyv::ModuleTypes moduleTypes;
        kyv::RegisterCoreConfigTypes(*configTypes);
        kyv::RegisterCoreModuleTypes(*configTypes, moduleTypes);
        KYV::RegisterServicesTypes(*configTypes, moduleTypes);
        return configTypes;
    }();
    return types;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mj_fuzz::QuietLogs();
    // Registers the types up front, keeping that work out of the first input's run.
    Types();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no byte to pick an asset with, and size - 1 would wrap around.
    if (size == 0) {
        return 0;
    }
    // The previous input may have written a different asset, which would otherwise still be there.
    mj_fuzz::ClearScratch();
    // With ten names, a first byte of 13 gives index 3, GamePresetConfig.
    const std::string name = kAssetNames[data[0] % std::size(kAssetNames)];
    mj_fuzz::WriteFile(mj_fuzz::ScratchFolder() / (name + ".json"),
                       mj_fuzz::AsText(data + 1, size - 1));
    kyv::ConfigAssets assets(mj_fuzz::ScratchFolder(), Types());
    (void)assets.Load(name);
    return 0;
}
