#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/async/Waits.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/board/catalogue/MergeDataSO.h"
#include "game/board/catalogue/PrefabConfig.h"
#include "game/board/catalogue/ThemeContent.h"
#include "game/board/field/BoardPhysicsConfig.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/items/Item.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/IHintHand.h"
#include "game/board/level/LevelController.h"
#include "game/board/polygons/ItemPolygon.h"
#include "game/core/base/BaseMono.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/pools/PoolModuleConfig.h"
#include "game/core/modules/pools/Pools.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "tests/game/services/RecordingAnalyticsHub.h"
#include "tests/support/FixedIngameRects.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {

// A theme box that keeps what the board asks of it: its queue, its lock and state, and what
// reached it.
class FakeThemeBox : public BaseMono, public IBoardThemeBox {
  public:
    // The switch is static because boxes are created inside the controller, so a test has no
    // instance to configure beforehand. It affects one set-up and then clears itself.
    static inline bool failNextSetup = false;
    static inline bool lockWhenFourth = false;

    std::string themeId;
    std::shared_ptr<LevelDataSO> theme;
    // Holds sticker numbers counted from 1, with the next one to dispense at the front.
    std::vector<int> queue;
    BoxState state = BoxState::Open;
    bool clickable = true;
    // When set, the next CheckBoxState opens a locked box; otherwise the check is merely counted.
    bool unlockOnCheck = false;
    int checkCalls = 0;
    int freezeChecks = 0;
    int doneStickers = 0;
    int spawnIndex = 0;
    std::vector<std::string> received;

    // Runs again on an object that comes back from the pool, so the record of the previous use is
    // cleared here. A false return leaves the fields as they were and tells the controller to drop
    // the box. A saved record takes the place of a fresh queue.
    bool SetupBox(int /*index*/, std::shared_ptr<LevelDataSO> boxTheme,
                  std::shared_ptr<MergeDataSO> mergeData,
                  const CollectionStateData* saved) override {
        if (failNextSetup) {
            failNextSetup = false;
            return false;
        }
        theme = std::move(boxTheme);
        themeId = theme->id;
        received.clear();
        checkCalls = 0;
        state = BoxState::Open;
        // Queue, state and counts are taken over unchanged, so what ToStateData wrote comes back
        // the same.
        if (saved != nullptr) {
            queue = saved->spawnData;
            state = saved->boxState;
            doneStickers = saved->doneStickerCount;
            spawnIndex = saved->spawnIndex;
        } else {
            queue.clear();
            const int stickers = static_cast<int>(mergeData->itemDataList.size());
            // Eight rounds of all stickers: a set of 5 gives 1 to 5 eight times, 40 entries, and
            // the first ten are then two full rounds.
            for (int round = 0; round < 8; ++round) {
                for (int n = 1; n <= stickers; ++n) {
                    queue.push_back(n);
                }
            }
            doneStickers = 0;
        }
        return true;
    }
    const std::string& BoxThemeId() const override { return themeId; }
    const std::shared_ptr<LevelDataSO>& BoxTheme() const override { return theme; }
    BoxState CurrentBoxState() const override { return state; }
    bool IsLock() const override { return state == BoxState::Lock; }
    // Both conditions must hold, so a test can block an open box with the flag, while a locked or
    // finished box is not clickable whatever the flag says.
    bool IsClickable() const override { return clickable && state == BoxState::Open; }
    void CheckBoxState(bool) override {
        ++checkCalls;
        if (unlockOnCheck && state == BoxState::Lock) {
            state = BoxState::Open;
        }
    }
    void CheckFreeze() override { ++freezeChecks; }
    void CheatCompleteBox() override {
        queue.clear();
        state = BoxState::Done;
    }
    eng::Task<void> SpawnFirstTen() override {
        // The limit guards short queues: with 4 entries all 4 are taken, with 12 the first ten are
        // taken and 2 remain.
        std::vector<int> first(queue.begin(),
                               queue.begin() + std::min<std::ptrdiff_t>(10, queue.size()));
        // The entries leave the queue before the wait below, so anything that reads the box while
        // the pieces are spawning does not count them twice.
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(first.size()));
        // The list is a local of this coroutine and lives in its frame, so it stays valid until
        // the spawn has finished.
        co_await LevelController()->SpawnMultipleItem(themeId, first);
    }
    // Returns the queue itself rather than a copy, so a caller can change what the box will
    // dispense.
    std::vector<int>& SpawnQueue() override { return queue; }
    // The counterpart of the saved branch in SetupBox: each field read there is written here.
    CollectionStateData ToStateData() const override {
        CollectionStateData data;
        data.id = themeId;
        data.spawnData = queue;
        data.boxState = state;
        data.doneStickerCount = doneStickers;
        data.spawnIndex = spawnIndex;
        return data;
    }
    eng::GameObject& BoxObject() override { return gameObject(); }
    eng::Vec3 BoxPosition() const override { return transform().position(); }
    // The id is noted before the piece is handed back, because RemoveItem may recycle it.
    void OnItemReach(Item& item) override {
        received.push_back(item.ItemId());
        ++doneStickers;
        LevelController()->RemoveItem(item);
    }
};

// A hint hand that records its motions.
class FakeHintHand : public BaseMono, public IHintHand {
  public:
    enum class Motion { None, Point, Move };
    // None means that the hand has not been asked for a motion since it was created.
    Motion motion = Motion::None;
    eng::Vec3 from{};
    eng::Vec3 to{};
    bool hidden = false;
    // Only the target is set; the start keeps the value of the last move and has no meaning for a
    // pointing motion.
    void PointingAt(eng::Vec3 position) override {
        motion = Motion::Point;
        to = position;
        hidden = false;
    }
    void MoveAToB(eng::Vec3 a, eng::Vec3 b) override {
        motion = Motion::Move;
        from = a;
        to = b;
        hidden = false;
    }
    // The last motion is kept, so a test can still see what was shown before the hand was hidden.
    void Hide() override { hidden = true; }
};

// The real level controller on a real jar, with the built-in catalogue, the pool, the
// player data, a recording analytics hub and recording boxes and hands.
class LevelFixture : public ProcessStateTest {
  protected:
    std::unique_ptr<eng::Application> app;
    std::shared_ptr<PlayerSecret> player;
    std::shared_ptr<eng::ContentLoader> loader;
    std::shared_ptr<CollectionConfig> catalogue;
    // Shared with the field, so a test that changes these rectangles changes them for the jar as
    // well.
    std::shared_ptr<FixedIngameRects> rects = std::make_shared<FixedIngameRects>();
    BoardPhysicsConfig physics;
    GamePlayGroup* field = nullptr;
    LevelController* level = nullptr;
    KYV::test::RecordingAnalyticsHub* analytics = nullptr;
    std::vector<std::string> flyTexts;

    void SetUp() override {
        ProcessStateTest::SetUp();
        app = std::make_unique<eng::Application>();
        eng::Random::Seed(5);
        eng::Screen::SetSize(1080, 1920);
        physics.ApplyToWorld(app->scene().AddSystem<eng::PhysicsWorld2D>());
        player = std::make_shared<PlayerSecret>();
        // The record is registered before pools, field and controller are created, so it can be
        // looked up from their start on. Tests keep using the same object through the player
        // member.
        Pool::Set(player);

        auto& pools = app->scene().CreateGameObject("Pools").AddComponent<::Pools>();
        pools.Init(std::make_shared<PoolModuleConfig>());
        analytics = &app->scene()
                         .CreateGameObject("Analytics")
                         .AddComponent<KYV::test::RecordingAnalyticsHub>();
        analytics->LocateController();

        // The loader works with the app's dispatcher, so the app has to exist first.
        loader = ThemeContent::CreateLoader(app->dispatcher(),
                                            std::filesystem::path(MJ_CONTENT_DIR) / "builtin");
        catalogue = ThemeContent::LoadCatalogue(loader);
        // A failed assertion in SetUp ends it and keeps the test body from running, so later code
        // can rely on a loaded catalogue.
        ASSERT_NE(catalogue, nullptr);
        catalogue->InitRuntimeList(false);
        // Tests address themes by index up to 4 and expect several free ones, so a shorter
        // catalogue is refused here.
        ASSERT_GE(catalogue->runtimeThemeList.size(), 6u);

        BuildField();

        auto prefabConfig = std::make_shared<PrefabConfig>();
        prefabConfig->itemPrefab = "Item";
        prefabConfig->themeBoxPrefab = "ThemeBox";
        prefabConfig->hintHand = "HintHand";
        auto prefabs = std::make_shared<eng::PrefabLibrary>();
        // A prefab is a function that builds one instance. This one puts the sprite child and the
        // physics parts in place before the Item component is added.
        prefabs->Add(
            eng::Prefab("Item", [](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
                eng::GameObject& object = scene.CreateGameObject("Item", parent);
                scene.CreateGameObject("visual", &object.transform())
                    .AddComponent<eng::SpriteRenderer>();
                object.AddComponent<eng::Rigidbody2D>();
                object.AddComponent<eng::PolygonCollider2D>();
                object.AddComponent<ItemPolygon>();
                object.AddComponent<Item>();
                return object;
            }));
        prefabs->Add(eng::Prefab(
            "ThemeBox", [](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
                eng::GameObject& object = scene.CreateGameObject("ThemeBox", parent);
                object.AddComponent<FakeThemeBox>();
                return object;
            }));
        prefabs->Add(eng::Prefab(
            "HintHand", [](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
                eng::GameObject& object = scene.CreateGameObject("HintHand", parent);
                object.AddComponent<FakeHintHand>();
                return object;
            }));

        eng::GameObject& host = app->scene().CreateGameObject("LevelController");
        // The host is inactive while the controller's fields are filled in, so the controller does
        // not become active before it has its catalogue, configuration and prefabs.
        host.SetActive(false);
        level = &host.AddComponent<LevelController>();
        level->collectionConfig = catalogue;
        level->prefabConfig = prefabConfig;
        level->prefabs = prefabs;
        // The callback refers to this fixture. It goes away with the controller when TearDown
        // resets the app, before flyTexts is destroyed.
        level->showFlyText = [this](const std::string& text) { flyTexts.push_back(text); };
        host.SetActive(true);
        level->LocateGroup();
    }

    void TearDown() override {
        // The flag outlives the fixture, so one that no box used up would otherwise fail a box in
        // the next test.
        FakeThemeBox::failNextSetup = false;
        // The scene and its components go before the loader, so nothing in the scene outlives this
        // reference to the content, and the base class is torn down last.
        app.reset();
        loader.reset();
        ProcessStateTest::TearDown();
    }

    // Wires the jar by hand: walls, a kinematic floor and the recycle bin. The walls get no size
    // or position here. LocateGroup and SetNewLevel come last, when the fields they may need are
    // filled in.
    void BuildField() {
        eng::Scene& scene = app->scene();
        eng::GameObject& root = scene.CreateGameObject("GamePlay");
        field = &root.AddComponent<GamePlayGroup>();
        field->SetScreenRects(rects);
        field->mainCamera = &scene.CreateGameObject("camera").AddComponent<eng::Camera>();
        field->upperBox = &Wall("upper");
        // A trigger does not block, so pieces can pass through the upper edge, while the side
        // walls stay solid.
        field->upperBox->SetIsTrigger(true);
        field->leftBox = &Wall("left");
        field->rightBox = &Wall("right");
        eng::GameObject& ground = scene.CreateGameObject("ground");
        field->groundRb = &ground.AddComponent<eng::Rigidbody2D>();
        field->groundRb->SetBodyType(eng::RigidbodyType2D::Kinematic);
        field->bottomBox = &ground.AddComponent<eng::BoxCollider2D>();
        field->recycleBin = &scene.CreateGameObject("bin").transform();
        field->recycleBin->SetPosition({3.0f, -9.0f, 0.0f});
        field->LocateGroup();
        field->SetNewLevel(1);
    }

    eng::BoxCollider2D& Wall(const char* name) {
        auto& box = app->scene().CreateGameObject(name).AddComponent<eng::BoxCollider2D>();
        physics.ApplyToCollider(box);
        return box;
    }

    void Frames(int count) { app->RunFrames(count); }
    // Adding a half rounds to the nearest frame: 0.15 s gives 9.5, cut to 9. Without it, a product
    // just below a whole number would lose a frame.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // CreateLevel with the loading popup closed, run until the build has restored everything.
    void BuildBoard(double seconds = 6.0) {
        // The event is raised before CreateLevel, and the controller remembers it, so the build
        // does not stop to wait for the popup.
        EventDispatcher::RaiseEvent(nullptr, EventList::UI::ON_POPUP_LOADING_CLOSE);
        level->CreateLevel(std::make_shared<LevelData>());
        Seconds(seconds);
    }

    const std::string& ThemeId(std::size_t index) const {
        return catalogue->runtimeThemeList[index]->id;
    }
    FakeThemeBox& Box(std::size_t index) const {
        // The cast needs the object behind the interface to be a FakeThemeBox, so a prefab that
        // replaces the fixture's box must carry one too.
        return *dynamic_cast<FakeThemeBox*>(level->ThemeBoxes().at(index));
    }
    std::vector<std::string> BoxThemes() const {
        std::vector<std::string> ids;
        // The order is that of the controller's list, which lets tests compare the sequence of
        // boxes and not just the set.
        for (IBoardThemeBox* box : level->ThemeBoxes()) {
            ids.push_back(box->BoxThemeId());
        }
        return ids;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->Events()) {
            names.push_back(event.eventName);
        }
        return names;
    }
    int CountEvents(const std::string& name) const {
        const auto names = EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // A piece spawned through the controller and left where the test puts it.
    Item& Piece(const std::string& themeId, int sticker, int level, eng::Vec2 at) {
        // The parameter named level hides the member, hence the explicit this. The id joins theme
        // and sticker number, so sticker 2 of a theme ends in _2.
        eng::Task<Item*> task =
            this->level->SpawnItem(themeId, themeId + "_" + std::to_string(sticker), level, false);
        Item* item = nullptr;
        // The lambda captures nothing and takes its data as parameters: those are kept in the
        // coroutine's frame, while captures would vanish with the temporary lambda at the first
        // suspension.
        this->level->StartCoroutine([](eng::Task<Item*> spawn, Item** out) -> eng::Task<void> {
            *out = co_await std::move(spawn);
        }(std::move(task), &item));
        // The spawn may need a few frames, for instance to load the sprite set. The wait ends as
        // soon as the piece is there, at most after 30 frames.
        for (int i = 0; i < 30 && item == nullptr; ++i) {
            Frames(1);
        }
        EXPECT_NE(item, nullptr);
        item->transform().SetPosition({at.x, at.y, 0.0f});
        return *item;
    }
    // Spawns a box of the theme and runs until it is there.
    FakeThemeBox& SpawnBox(std::size_t themeIndex, const CollectionStateData* state = nullptr) {
        // The count before the spawn is what shows that the new box has arrived, so it is taken
        // before the coroutine starts.
        const std::size_t before = level->ThemeBoxes().size();
        level->StartCoroutine(
            [](LevelController* controller, std::shared_ptr<LevelDataSO> theme,
               std::optional<CollectionStateData> saved)
                -> eng::Task<void> {
                // The state was copied into the coroutine's own optional, so this pointer stays
                // valid even if the caller's record is gone. Without a state it is null, which
                // asks for a fresh box.
                co_await controller->SpawnTheme(theme, saved ? &*saved : nullptr);
            }(level, catalogue->runtimeThemeList[themeIndex],
                state ? std::optional<CollectionStateData>(*state) : std::nullopt));
        for (int i = 0; i < 30 && level->ThemeBoxes().size() == before; ++i) {
            Frames(1);
        }
        EXPECT_EQ(level->ThemeBoxes().size(), before + 1);
        // New boxes are appended, so the last entry is the one just spawned.
        return Box(level->ThemeBoxes().size() - 1);
    }
};

}  // namespace kyv::test
