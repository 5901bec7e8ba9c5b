#include "game/board/scene/BoardSceneBuilder.h"

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/picking/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/board/bombs/BombTemplate.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/box/ThemeBoxTemplate.h"
#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/PrefabConfig.h"
#include "game/board/catalogue/ThemeContent.h"
#include "game/board/drag/DragPrefabs.h"
#include "game/board/effects/BoardEffectTemplates.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/ingame/IngameContent.h"
#include "game/board/items/Item.h"
#include "game/board/level/BoardHintHand.h"
#include "game/board/level/BoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/board/module/GameModuleConfig.h"
#include "game/board/pickups/PickupController.h"
#include "game/board/pickups/PickupItemConfig.h"
#include "game/board/pickups/PickupMaker.h"
#include "game/board/polygons/ItemPolygon.h"
#include "game/board/scene/BoardContent.h"
#include "game/board/scene/JarValidateArea.h"
#include "game/content/RemoteContentController.h"
#include "game/core/config/ConfigAssets.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/effects/FlyTextController.h"

namespace kyv {
namespace {

constexpr const char* kItemPrefab = "Item";
constexpr const char* kHintHandPrefab = "HintHand";

std::shared_ptr<PrefabConfig> BoardPrefabConfig() {
    auto config = std::make_shared<PrefabConfig>();
    config->itemPrefab = kItemPrefab;
    config->themeBoxPrefab = kThemeBoxPrefab;
    config->hintHand = kHintHandPrefab;
    config->bombPrefab = kBombPrefab;
    config->mergeParticle = kMergeParticlePrefab;
    config->smokeParticle = kSmokeParticlePrefab;
    config->mergeItemParticle = kMergeItemParticlePrefab;
    config->mergeFullParticle = kMergeFullParticlePrefab;
    config->burnParticle = kBurnParticlePrefab;
    config->bubbleExplode = kBubbleExplodePrefab;
    config->mergeEnergyParticle = kMergeEnergyParticlePrefab;
    config->mergeGemParticle = kMergeGemParticlePrefab;
    return config;
}

template <typename T>
T& AddChild(eng::Scene& scene, eng::GameObject& parent, const char* name) {
    return scene.CreateGameObject(name, &parent.transform()).AddComponent<T>();
}

}  // namespace

std::shared_ptr<eng::PrefabLibrary> MakeBoardPrefabs() {
    auto prefabs = std::make_shared<eng::PrefabLibrary>();
    // A piece: its picture on a child, a dynamic body with the sticker's outline, the drag.
    prefabs->Add(
        eng::Prefab(kItemPrefab, [](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
            eng::GameObject& object = scene.CreateGameObject("Item", parent);
            scene.CreateGameObject("visual", &object.transform())
                .AddComponent<eng::SpriteRenderer>();
            object.AddComponent<eng::Rigidbody2D>();
            object.AddComponent<eng::PolygonCollider2D>();
            object.AddComponent<ItemPolygon>();
            object.AddComponent<Item>();
            DragPrefabs::AddHandler(object, DragPrefabs::ItemDragging());
            return object;
        }));
    // A theme box: the box's own template, linked to its board, with its drag.
    prefabs->Add(eng::Prefab(
        kThemeBoxPrefab,
        [box = ThemeBoxTemplate()](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
            eng::GameObject& object = box.Build(scene, parent);
            object.AddComponent<BoardThemeBox>();
            // Dragged only to the trash field, after the first decorated theme.
            DragPrefabs::AddHandler(object, DragPrefabs::ThemeBoxDragging());
            return object;
        }));
    prefabs->Add(BombTemplate());
    // The pooled effects, sharing one set of particle pictures.
    for (eng::Prefab& effect : BoardEffectTemplates()) {
        prefabs->Add(std::move(effect));
    }
    prefabs->Add(eng::Prefab(
        kHintHandPrefab, [](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
            eng::GameObject& object = DragPrefabs::HintHand().Build(scene, parent);
            object.AddComponent<BoardHintHand>();
            return object;
        }));
    return prefabs;
}

BoardSceneBuilder::BoardSceneBuilder(eng::Scene& scene, std::shared_ptr<ConfigAssets> assets)
    : scene_(scene), assets_(std::move(assets)) {}

eng::GameObject& BoardSceneBuilder::Build() {
    scene_.GetOrAddSystem<eng::PhysicsWorld2D>();
    eng::GameObject& root = scene_.CreateGameObject("Board");
    AddCamera(root);
    AddField(root);
    AddContentAndLevel(root);
    return root;
}

void BoardSceneBuilder::AddCamera(eng::GameObject& root) {
    eng::GameObject& object = scene_.CreateGameObject("BoardCamera", &root.transform());
    object.SetTag("MainCamera");
    object.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = object.AddComponent<eng::Camera>();
    camera.SetOrthographicSize(12.0f);
    // Taps and drags reach the board's bodies through this camera.
    object.AddComponent<eng::Physics2DRaycaster>();
    // The in-game backdrop, behind every board object and moving with the camera.
    eng::GameObject& backdrop = scene_.CreateGameObject("Backdrop", &object.transform());
    backdrop.transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    auto& renderer = backdrop.AddComponent<eng::SpriteRenderer>();
    renderer.SetSprite(UiArt::Of(scene_)->Backdrop());
    renderer.SetSortingOrder(-1000);
    if (const auto& sprite = renderer.sprite()) {
        const eng::Vec2 size = sprite->size();
        // A little more than the view at the reference aspect (24 units high, 9:16).
        backdrop.transform().SetLocalScale({15.0f / size.x, 26.0f / size.y, 1.0f});
    }
}

void BoardSceneBuilder::AddField(eng::GameObject& root) {
    eng::GameObject& object = scene_.CreateGameObject("GamePlay", &root.transform());
    field_ = &object.AddComponent<GamePlayGroup>();
    field_->mainCamera = eng::Camera::Main(scene_);
    const auto wall = [&](const char* name) -> eng::BoxCollider2D& {
        return AddChild<eng::BoxCollider2D>(scene_, object, name);
    };
    field_->upperBox = &wall("UpperBox");
    field_->upperBox->SetIsTrigger(true);
    field_->leftBox = &wall("LeftBox");
    field_->rightBox = &wall("RightBox");
    eng::GameObject& ground = scene_.CreateGameObject("BottomBox", &object.transform());
    field_->groundRb = &ground.AddComponent<eng::Rigidbody2D>();
    field_->groundRb->SetBodyType(eng::RigidbodyType2D::Kinematic);
    field_->bottomBox = &ground.AddComponent<eng::BoxCollider2D>();
    // The jar is laid out from the in-game screen's rectangles; the trash field's tint and
    // the recycle bin come with them.
    ConnectIngameScreen(*field_);

    eng::GameObject& area = scene_.CreateGameObject("ValidateArea", &object.transform());
    area.SetTag(Item::kValidateTag);
    area.AddComponent<eng::BoxCollider2D>().SetIsTrigger(true);
    area.AddComponent<JarValidateArea>().field = field_;
}

void BoardSceneBuilder::AddContentAndLevel(eng::GameObject& root) {
    auto& content = AddChild<BoardContent>(scene_, root, "BoardContent");
    std::shared_ptr<CollectionConfig> catalogue =
        content.Open() ? content.catalogue() : std::shared_ptr<CollectionConfig>();
    if (!catalogue) {
        // Without its built-in catalogue the game still starts: on an empty catalogue, so
        // that only downloadable themes can come, and says why on stderr and in the log.
        eng::Log::AlertF(
            eng::LogLevel::Error,
            "Board: the built-in theme catalogue in {} is missing or damaged; the game starts "
            "without built-in themes",
            ThemeContent::BuiltInFolder().string());
        catalogue = std::make_shared<CollectionConfig>();
    }
    // The game module builds the run-time theme list of this same catalogue.
    catalogue->Init();
    auto& remote = AddChild<RemoteContentController>(scene_, root, "RemoteContentController");
    remote.Setup(catalogue, content.loader(), content.remote());

    eng::GameObject& object = scene_.CreateGameObject("LevelController", &root.transform());
    object.SetActive(false);
    level_ = &object.AddComponent<LevelController>();
    level_->remoteContentController = &remote;
    level_->collectionConfig = catalogue;
    level_->prefabConfig = BoardPrefabConfig();
    level_->prefabs = MakeBoardPrefabs();
    if (assets_) {
        if (auto config = assets_->TryLoad<GameModuleConfig>()) {
            level_->maxVisibleBox = config->maxVisibleBox;
            level_->maxVisibleOpenBox = config->maxVisibleOpenBox;
            level_->pushRadius = config->pushRadius;
            level_->pushForceOnMerge = config->pushForceOnMerge;
        }
    }
    LevelController* level = level_;
    // Special items: made and pooled by their maker, spawned through the level controller;
    // the gift waves' controller spawns on the same board.
    auto maker = std::make_shared<SpecialItemMaker>(
        scene_, assets_ ? LoadSpecialItemConfig(*assets_) : nullptr);
    maker->SetSpawner(
        [level](const std::string& id, eng::Vec3 from) { level->SpawnFlySpecialItem(id, from); },
        [level](const std::string& id, bool setSpawnPos) {
            level->SpawnSpecialItem(id, setSpawnPos);
        });
    // Their particle effects are board templates named by the board's template names.
    maker->SetEffectTemplates([prefabs = level_->prefabs, names = level_->prefabConfig](
                                  SpecialEffect effect) -> const eng::Prefab* {
        const std::string* name = effect == SpecialEffect::MergeEnergy ? &names->mergeEnergyParticle
                                  : effect == SpecialEffect::MergeGem  ? &names->mergeGemParticle
                                  : effect == SpecialEffect::BubbleExplode ? &names->bubbleExplode
                                                                           : nullptr;
        return name != nullptr ? prefabs->Find(*name) : nullptr;
    });
    level_->specialItemConfig = maker;
    if (auto* gifts = scene_.FindObjectOfType<SpecialItemController>(true)) {
        gifts->SetBoard(maker.get());
    }
    // The board alone finishes a tapped Done box's theme at once; the game scene's assembly
    // replaces this with the sticker book, which lays the theme out for decorating.
    level_->setupStickerTab = [level](ThemeBox& box) {
        if (auto* boardBox = box.GetComponent<IBoardThemeBox>()) {
            level->OnCompleteThemeBox(*boardBox);
        }
    };
    level_->showFlyText = [](const std::string& text) {
        eng::Log::Warning(text);
        ::FlyTextController::ShowUnderIngameScreen(text);
    };
    object.SetActive(true);
}

}  // namespace kyv
