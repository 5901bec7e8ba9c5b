#include "game/debug/menu/DebugMenuBuilder.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/config/AssetPaths.h"
#include "game/core/config/Settings.h"
#include "game/core/host/Controllers.h"
#include "game/debug/cheats/CheatCodeController.h"
#include "game/debug/diagnostics/DiagnosticRows.h"
#include "game/debug/fps/ShowFPS.h"
#include "game/debug/page/BrowserCheatPageHost.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/ModuleController.h"
#include "game/debug/unlock/CheatCodeGate.h"
#include "game/online/sheets/SheetToCsv.h"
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
    // The frame-rate counter, off until a tester switches it on; the registry's own rows find
    // it as they are registered.
    eng::GameObject& fps = scene.CreateGameObject("ShowFPS", &registryObject.transform());
    fps.SetActive(false);
    fps.AddComponent<ShowFPS>();
    const auto hubLink = [hubRef = eng::WeakRef<KYV::ServicesController>(&hub)] {
        return hubRef.Get();
    };
    registryObject.AddComponent<DiagnosticRows>(hubLink);
    CheatCodeGate::Setup gate;
    gate.codeOffset = Settings::GetInt("debugMenuCodeOffset", 0);
    gate.builtInListFile = (AssetPaths::Root() / "resources" / "PrebuildData.json").string();
    gate.onlineList.sheetAddress = Settings::GetString("debugMenuAllowListSheetAddress");
    gate.onlineList.sheetId = Settings::GetString("debugMenuAllowListSheetId");
    gate.hub = hubLink;
    registryObject.AddComponent<CheatCodeGate>(std::move(gate));
    root.AddComponent<ModuleController>().preferences = &hub.DataNormal();
    // The configuration tooling's sheet downloads (nothing in the game calls them).
    root.AddComponent<SheetToCsv>();
    // The game's cheat rows, registered when the game starts.
    scene.CreateGameObject("CheatCodeController", &root.transform())
        .AddComponent<CheatCodeController>();
    root.SetActive(true);
}

}  // namespace kyv
