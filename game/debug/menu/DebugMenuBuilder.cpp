#include "game/debug/menu/DebugMenuBuilder.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/config/AssetPaths.h"
#include "game/core/config/Settings.h"
#include "game/core/host/Controllers.h"
#include "game/debug/page/BrowserCheatPageHost.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/ModuleController.h"
#include "game/debug/unlock/CheatCodeGate.h"
#include "game/services/ServicesController.h"
#include "game/services/ads/IAdvertisementHub.h"

namespace kyv {

void AddDebugMenu(eng::Scene& scene, KYV::ServicesController& hub) {
    eng::GameObject& root = scene.CreateGameObject("ModuleController");
    // Woken as one tree once it is whole: the module controller first, then its children.
    root.SetActive(false);
    eng::GameObject& registryObject = scene.CreateGameObject("CheatCode", &root.transform());
    auto& cheat = registryObject.AddComponent<CheatCode>();
    cheat.page().SetHostMaker([] { return std::make_unique<BrowserCheatPageHost>(); });
    cheat.page().setBannerActive = [hubRef =
                                        eng::WeakRef<KYV::ServicesController>(&hub)](bool shown) {
        KYV::ServicesController* services = hubRef.Get();
        if (KYV::IAdvertisementHub* ads = KYV::FindAdvertisementHub(); ads && services) {
            ads->SetActiveBanner(services->bannerPos, shown);
        }
    };
    CheatCodeGate::Setup gate;
    gate.codeOffset = Settings::GetInt("debugMenuCodeOffset", 0);
    gate.builtInListFile = (AssetPaths::Root() / "resources" / "PrebuildData.json").string();
    gate.onlineList.sheetAddress = Settings::GetString("debugMenuAllowListSheetAddress");
    gate.onlineList.sheetId = Settings::GetString("debugMenuAllowListSheetId");
    gate.hub = [hubRef = eng::WeakRef<KYV::ServicesController>(&hub)] { return hubRef.Get(); };
    registryObject.AddComponent<CheatCodeGate>(std::move(gate));
    root.AddComponent<ModuleController>().preferences = &hub.DataNormal();
    root.SetActive(true);
}

}  // namespace kyv
