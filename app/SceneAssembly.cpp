#include "app/SceneAssembly.h"

#include <memory>

#include "app/ConsentCanvas.h"
#include "app/StickerBoardLink.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioModuleTypes.h"
#include "game/board/bombs/BombTypes.h"
#include "game/board/box/FreezeViewsBuilder.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/ingame/IngameContent.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/board/module/GameModuleConfig.h"
#include "game/board/module/GameModuleTypes.h"
#include "game/board/module/GameplayConfig.h"
#include "game/board/pickups/PickupItemData.h"
#include "game/board/pickups/PickupsSetup.h"
#include "game/board/scene/BoardSceneBuilder.h"
#include "game/content/popups/ContentPopupsBuilder.h"
#include "game/core/config/AssetPaths.h"
#include "game/core/config/ConfigAssets.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/config/CoreConfigTypes.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/GameController.h"
#include "game/core/config/Settings.h"
#include "game/core/host/EventController.h"
#include "game/core/host/InternalEvent.h"
#include "game/core/host/StaticObjectsContainer.h"
#include "game/core/modules/CoreModuleTypes.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/ModulesConfig.h"
#include "game/core/time/TimeModuleTypes.h"
#include "game/debug/menu/DebugMenuBuilder.h"
#include "game/economy/boosters/popups/BoosterPopupsBuilder.h"
#include "game/economy/registration/EconomyTypes.h"
#include "game/economy/views/EconomyViewsBuilder.h"
#include "game/features/chests/ChestViewsBuilder.h"
#include "game/features/lootbox/LootBoxMaker.h"
#include "game/features/lootbox/LootBoxTypes.h"
#include "game/features/lootbox/LootBoxViewsBuilder.h"
#include "game/features/pass/GamePassViewsBuilder.h"
#include "game/features/piggy/PiggyBankViewsBuilder.h"
#include "game/features/rating/RatingViewsBuilder.h"
#include "game/features/registration/FeaturesTypes.h"
#include "game/features/tutorial/TutorialTypes.h"
#include "game/features/tutorial/TutorialViewsBuilder.h"
#include "game/online/giftcode/GiftCodeController.h"
#include "game/online/giftcode/GiftCodePopupBuilder.h"
#include "game/online/leaderboard/LeaderboardController.h"
#include "game/persistence/save/DataController.h"
#include "game/persistence/save/SaveModule.h"
#include "game/services/RemoteAbTestController.h"
#include "game/services/ServicesConfig.h"
#include "game/services/ServicesController.h"
#include "game/services/ServicesTypes.h"
#include "game/services/ab_tests/ABTestController.h"
#include "game/services/banner/AdsController.h"
#include "game/services/banner/BannerArea.h"
#include "game/services/notifications/NotificationsSetup.h"
#include "game/shop/ads/AdsViewsBuilder.h"
#include "game/shop/iap/LocalTestStore.h"
#include "game/shop/offers/OfferViewsBuilder.h"
#include "game/shop/registration/ShopTypes.h"
#include "game/shop/views/ShopViewsBuilder.h"
#include "game/sticker/gallery/CatalogueThemeGallery.h"
#include "game/sticker/gallery/StickerGalleryBuilder.h"
#include "game/sticker/paste/PasterStickerController.h"
#include "game/sticker/paste/StickerGameplayGroup.h"
#include "game/sticker/popups/StickerPopupsBuilder.h"
#include "game/sticker/tab/StickerTabBuilder.h"
#include "game/sticker/tab/TabSticker.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/effects/EffectLayer.h"
#include "game/ui/grid/GridTypes.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/level/PopupSceneBuilder.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/scene/UISceneBuilder.h"

#ifndef MJ_VERSION
#define MJ_VERSION "0.0.0"
#endif

namespace app {
namespace {

template <typename T>
T& AddChild(eng::Scene& scene, eng::GameObject& parent, const char* name) {
    return scene.CreateGameObject(name, &parent.transform()).AddComponent<T>();
}

// A Done box's tap lays its theme out in the sticker page; without a page the theme is
// finished at once rather than left stranded.
void HandDoneBoxesToStickerBook(kyv::LevelController& level) {
    level.setupStickerTab = [levelRef =
                                 eng::WeakRef<kyv::LevelController>(&level)](kyv::ThemeBox& box) {
        if (StickerBoardLink::SetupStickerTab(box)) {
            return;
        }
        kyv::LevelController* controller = levelRef.Get();
        if (auto* boardBox = box.GetComponent<kyv::IBoardThemeBox>();
            controller != nullptr && boardBox != nullptr) {
            controller->OnCompleteThemeBox(*boardBox);
        }
    };
}

// Joins the sticker book's screens to the board: the sticker camera slides with the page,
// and the home gallery reads the board's catalogue.
void JoinStickerScreensToBoard(eng::GameObject& uiRoot, kyv::LevelController& level) {
    eng::Scene& scene = uiRoot.scene();
    auto* field = scene.FindObjectOfType<kyv::GamePlayGroup>(true);
    if (auto* tab = scene.FindObjectOfType<kyv::TabSticker>(true); tab != nullptr && field) {
        tab->stickerCamera = [fieldRef = eng::WeakRef<kyv::GamePlayGroup>(field)](
                                 kyv::MoveDirections direction, bool entering, eng::Ease ease,
                                 float duration) {
            kyv::GamePlayGroup* group = fieldRef.Get();
            if (group != nullptr && group->stickerCamera != nullptr) {
                group->MoveCamera(*group->stickerCamera, direction, entering, ease, duration);
            }
        };
    }
    auto gallery = std::make_shared<kyv::CatalogueThemeGallery>(level.collectionConfig);
    gallery->isFullVisibleBox = [levelRef = eng::WeakRef<kyv::LevelController>(&level)] {
        kyv::LevelController* controller = levelRef.Get();
        return controller != nullptr && controller->IsFullVisibleBox();
    };
    kyv::AddStickerGallery(uiRoot, gallery, kyv::UiArt::Of(scene));
}

// The UI tree comes with its module, which may wait for the player's consent, and the board
// is built with the scene: whichever of the two is made second joins them, once.
struct StickerScreensJoin {
    eng::WeakRef<eng::GameObject> uiRoot;
    eng::WeakRef<kyv::LevelController> level;
    bool joined = false;

    void TryJoin() {
        eng::GameObject* root = uiRoot.Get();
        kyv::LevelController* board = level.Get();
        if (joined || root == nullptr || board == nullptr) {
            return;
        }
        joined = true;
        JoinStickerScreensToBoard(*root, *board);
    }
};

// The world-space paste mode's controller and picture group, tuned by the game module's
// gameplay configuration. Nothing opens the mode yet; it waits in the scene.
void AddPasteMode(eng::Scene& scene, kyv::ConfigAssets& assets) {
    eng::GameObject& root = scene.CreateGameObject("PasteMode");
    auto& group = scene.CreateGameObject("StickerGameplay", &root.transform())
                      .AddComponent<kyv::StickerGameplayGroup>();
    auto& controller = AddChild<kyv::PasterStickerController>(scene, root, "PasterSticker");
    controller.gameplayGroup = eng::WeakRef<kyv::StickerGameplayGroup>(&group);
    auto module = assets.TryLoad<kyv::GameModuleConfig>();
    if (!module || !module->gameplayConfig) {
        return;  // the built-in tuning stays
    }
    const kyv::GameplayConfig& tuning = *module->gameplayConfig;
    controller.tolerance = tuning.tolerance;
    controller.stickAnimationDuration = tuning.stickAnimationDuration;
    controller.gemEarnedAfterSticker = tuning.gemEarnedAfterSticker;
    group.tolerance = tuning.tolerance;
}

}  // namespace

void AssembleGameScene(eng::Scene& scene) {
    kyv::Settings::LoadDefault();

    auto configTypes = std::make_shared<kyv::ConfigTypes>();
    auto moduleTypes = std::make_shared<kyv::ModuleTypes>();
    kyv::RegisterCoreConfigTypes(*configTypes);
    kyv::RegisterCoreModuleTypes(*configTypes, *moduleTypes);
    KYV::RegisterServicesTypes(*configTypes, *moduleTypes);
    kyv::RegisterPersistenceModuleTypes(*moduleTypes);
    kyv::RegisterTimeModuleTypes(*moduleTypes);
    kyv::RegisterEconomyTypes(*configTypes, *moduleTypes);
    kyv::RegisterAudioModuleTypes(*configTypes, *moduleTypes);
    kyv::RegisterGridConfigTypes(*configTypes);
    kyv::RegisterSpecialItemConfigTypes(*configTypes);
    kyv::RegisterUIModuleTypes(*configTypes, *moduleTypes);
    kyv::RegisterGameModuleTypes(*configTypes, *moduleTypes);
    kyv::RegisterBombModuleTypes(*configTypes, *moduleTypes);
    kyv::RegisterEffectsTypes(*configTypes, *moduleTypes);
    kyv::RegisterShopTypes(*configTypes, *moduleTypes);
    kyv::RegisterTutorialTypes(*configTypes, *moduleTypes);
    kyv::RegisterLootBoxTypes(*configTypes, *moduleTypes);
    kyv::RegisterRatingTypes(*configTypes, *moduleTypes);
    kyv::RegisterFeaturesTypes(*configTypes, *moduleTypes);
    auto assets =
        std::make_shared<kyv::ConfigAssets>(kyv::AssetPaths::ConfigDirectory(), configTypes);
    kyv::ConfigProvider::SetAssets(assets);

    KYV::InternalEvent::Context events;
    events.appVersion = [] { return std::string(MJ_VERSION); };
    events.endpointHost = kyv::Settings::GetString("internalEventsHost");
    KYV::InternalEvent::SetContext(std::move(events));

    // The consent screen the controller host waits on before anything of the game wakes.
    AddConsentCanvas(scene);

    eng::GameObject& statics = scene.CreateGameObject("StaticObjects");
    eng::GameObject& staticControllers =
        scene.CreateGameObject("StaticControllers", &statics.transform());
    statics.AddComponent<KYV::StaticObjectsContainer>().staticControllersParent =
        eng::WeakRef<eng::Transform>(&staticControllers.transform());

    // The host's children, in wake order: the data controller loads the player data, the
    // module provider makes the modules, the hub starts the services, then the game
    // controller and the A/B steps.
    eng::GameObject& host = scene.CreateGameObject("EventController");
    auto& data = AddChild<KYV::DataController>(scene, host, "DataController");
    data.m_GameConfig = assets->LoadAs<kyv::GameConfig>(kyv::GameConfig::kConfigName);
    auto& provider = AddChild<kyv::ModuleProvider>(scene, host, "ModuleProvider");
    provider.config = assets->LoadAs<kyv::ModulesConfig>(kyv::ModulesConfig::kConfigName);
    provider.SetModuleTypes(moduleTypes);
    // The templates module configurations name. The UI module's tree, under the root canvas
    // of the 1080×1920 frame, holds one layer per screen group:
    auto prefabs = std::make_shared<eng::PrefabLibrary>();
    // The home gallery reads the board's catalogue: it joins the home screen when both the
    // tree and the board are there (StickerScreensJoin).
    auto join = std::make_shared<StickerScreensJoin>();
    prefabs->Add(eng::Prefab(kyv::kUIModulePrefab,
                             [join](eng::Scene& ui, eng::Transform* parent) -> eng::GameObject& {
                                 kyv::UISceneBuilder tree(ui, parent);
                                 tree.AddHomeGroup(nullptr);  // Home 0: ScreenHome, its tabs
                                 tree.AddIngameGroup();       // Ingame 100: ScreenInGame, its tabs
                                 tree.AddGlobalLayer();       // Global 200: popups, loading popup
                                 kyv::AddEffectLayer(ui, tree.root());  // the currency fly
                                 // The currency bars and the economy's popups.
                                 kyv::AddEconomyViews(tree.root(), kyv::UiArt::Of(ui));
                                 kyv::AddGamePopups(tree.root());  // level, settings, toast
                                 kyv::AddBoosterPopups(ui, tree.root());
                                 kyv::AddFreezeViews(ui, tree.root());  // unfreeze panel, ice
                                 kyv::AddIngameContent(tree.root());    // trash field, slide
                                 // The banner's room under the jar.
                                 kyv::AddBannerArea(tree.root());
                                 // The special-item panel, over the in-game screen.
                                 kyv::AddSpecialItemPanel(ui, tree.root());
                                 // The sticker page of the in-game screen and its popups.
                                 kyv::AddStickerTab(tree.root(), kyv::UiArt::Of(ui));
                                 kyv::AddStickerPopups(tree.root(), kyv::UiArt::Of(ui));
                                 // The theme loader's popups (loading, no internet, new).
                                 kyv::AddContentPopups(tree.root());
                                 kyv::AddGiftCodePopup(tree.root());  // from the settings
                                 // The ad gate's popups and the no-ads button, the shop.
                                 kyv::AddAdsViews(tree.root(), kyv::UiArt::Of(ui));
                                 kyv::AddShopViews(tree.root(), kyv::UiArt::Of(ui));
                                 // The loot-box panel and opening popup.
                                 kyv::AddLootBoxViews(tree.root(), *kyv::UiArt::Of(ui));
                                 // The rating question after a claimed theme.
                                 kyv::AddRatingViews(tree.root(), *kyv::UiArt::Of(ui));
                                 // The tutorial's overlay, guide and unlock popups.
                                 kyv::AddTutorialViews(tree.root(), *kyv::UiArt::Of(ui));
                                 // The timed offers and the start-up packs.
                                 kyv::AddOfferViews(tree.root(), kyv::UiArt::Of(ui));
                                 // The progression features' popups and home buttons.
                                 kyv::AddPiggyBankViews(tree.root(), kyv::UiArt::Of(ui));
                                 kyv::AddChestViews(tree.root(), kyv::UiArt::Of(ui));
                                 kyv::AddGamePassViews(tree.root(), kyv::UiArt::Of(ui));
                                 join->uiRoot = eng::WeakRef<eng::GameObject>(&tree.root());
                                 join->TryJoin();
                                 return tree.root();
                             }));
    provider.SetPrefabs(prefabs);
    auto& hub = AddChild<KYV::ServicesController>(scene, host, "ServicesController");
    hub.config = assets->LoadAs<KYV::ServicesConfig>(KYV::ServicesConfig::kConfigName);
    // The persistent module object with the debug menu's registry: the modules the provider
    // makes register their rows in it.
    kyv::AddDebugMenu(scene, hub);
    // Local notifications: enabled by decorated themes, scheduled at every pause and quit.
    KYV::AddNotifications(scene, host);
    // The banner goes on at advertisement start when the in-game screen is showing.
    hub.isIngameScreenActive = [] {
        auto* ui = kyv::ModuleProvider::Get<kyv::UIModule>();
        auto* screen = ui != nullptr ? ui->GetScreen<kyv::ScreenInGame>() : nullptr;
        return screen != nullptr && screen->gameObject().activeInHierarchy();
    };
    // No store on a desktop: the local test store answers.
    kyv::AddLocalTestStore(scene, host);
    // Sizes the banner placeholders once the advertisement service is ready.
    AddChild<KYV::AdsController>(scene, host, "AdsController");
    AddChild<KYV::GameController>(scene, host, "GameController");
    AddChild<KYV::ABTestController>(scene, host, "ABTestController");
    AddChild<KYV::RemoteAbTestController>(scene, host, "RemoteAbTestController");
    AddChild<StickerBoardLink>(scene, host, "StickerBoardLink");
    // Gift-code redemption; the settings popup's gift-code popup finds it in the pool.
    AddChild<KYV::GiftCodeController>(scene, host, "GiftCodeController");
    // The leaderboard client's test object, outside the host's controllers: it logs in when
    // a service address is set (scripts/play's local host) and offers its debug rows.
    scene.CreateGameObject("LeaderboardController").AddComponent<KYV::LeaderboardController>();

    // The gift waves of special items; the level controller gives it its board.
    kyv::AddSpecialItemController(scene, *assets);
    // The board: its camera, the jar, the theme content and the level controller.
    kyv::BoardSceneBuilder board(scene, assets);
    board.Build();
    if (kyv::LevelController* level = board.levelController()) {
        HandDoneBoxesToStickerBook(*level);
        level->lootBoxMaker = std::make_shared<kyv::LootBoxMaker>();
        join->level = eng::WeakRef<kyv::LevelController>(level);
        join->TryJoin();
    }
    AddPasteMode(scene, *assets);

    host.AddComponent<KYV::EventController>(true);
}

}  // namespace app
