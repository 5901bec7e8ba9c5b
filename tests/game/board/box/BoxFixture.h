/*
 * Sets up theme boxes for tests without a real level controller. The fixture starts the economy
 * and booster modules, the pool and the UI tree, then builds boxes from the template and connects
 * each to a fake host that answers from plain fields and records what it is asked. Spawns and
 * energy requests go into one shared log, so a test can check which came first. Switches on the
 * host and the freeze tables can be changed between steps, as boxes refer to them and hold no
 * answers of their own from the fake.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Text.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/box/ThemeBoxHost.h"
#include "game/board/box/ThemeBoxTemplate.h"
#include "game/board/catalogue/ItemDataSO.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/board/catalogue/MergeDataSO.h"
#include "game/board/items/Item.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/pools/PoolModuleConfig.h"
#include "game/core/modules/pools/Pools.h"
#include "game/economy/boosters/popups/BoosterPopupsBuilder.h"
#include "game/economy/views/EconomyViewsBuilder.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/effects/FlyText.h"
#include "game/ui/effects/FlyTextController.h"
#include "game/ui/effects/FlyTextModuleConfig.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/scene/UISceneBuilder.h"
#include "game/ui/standin/StandInThemeGallery.h"
#include "tests/game/economy/boosters/BoostersFixture.h"

namespace kyv::test {

// The level controller as the boxes meet it: a list of boxes with the board's limit, the jar's
// fill, the pieces of each theme, and every request recorded in one running log (with the
// energy requests, so that orders can be checked).
class FakeBoxHost : public IThemeBoxHost {
  public:
    // Boxes now on the board; removal takes them out again. The pointers are borrowed, since the
    // scene owns the boxes.
    std::vector<ThemeBox*> boxes;
    // With the default of 4, the board counts as full from the fourth box on.
    int maxVisibleBox = 4;
    bool jarFull = false;
    // Answer of the next spawns (true: the piece reached the jar).
    bool spawnSucceeds = true;
    // A theme without an entry here reads as having no pieces, since the lookup creates an empty
    // list.
    std::map<std::string, std::vector<int>> itemsOfTheme;
    // Not owned, and null until a fixture connects it; while it is null, the lines are dropped and
    // the other records still fill.
    std::vector<std::string>* log = nullptr;

    // Ids asked for, whether or not the spawn was set to succeed, from single and multiple
    // requests alike.
    std::vector<std::string> spawned;
    int newBoxRequests = 0;
    int interactions = 0;
    int freezeAllRuns = 0;
    // Records the index only; a test that wants the board to report a bomb has to set bombOnBoard
    // itself.
    std::vector<int> bombs;
    std::vector<ThemeBox*> removedBoxes;
    std::vector<ThemeBox*> recycled;
    std::vector<ThemeBox*> stickerTabs;
    std::vector<BaseItem*> removedItems;
    std::vector<BoardEffect> effects;
    bool bombOnBoard = false;

    void Log(std::string line) {
        if (log != nullptr) {
            log->push_back(std::move(line));
        }
    }

    bool IsFullVisibleBox() override { return static_cast<int>(boxes.size()) >= maxVisibleBox; }
    bool CheckIsFull() override { return jarFull; }
    void OnIngameInteract(bool) override { ++interactions; }
    void SpawnItem(const std::string&, const std::string& itemId, int level, bool,
                   std::function<void(bool)> onDone) override {
        Log("spawn " + itemId + " level " + std::to_string(level));
        spawned.push_back(itemId);
        // The answer comes back before this call returns, so whatever the box does on success or
        // failure has run by the time the caller goes on.
        onDone(spawnSucceeds);
    }
    // Adds to the spawned ids but writes no log line, so orders can be checked only for single
    // spawns. The ids are taken by value, which keeps them alive for as long as the coroutine
    // runs.
    eng::Task<void> SpawnMultipleItem(const std::string&, std::vector<std::string> ids) override {
        for (auto& id : ids) {
            spawned.push_back(id);
        }
        co_return;
    }
    std::vector<int> GetItemsOfTheme(const std::string& themeId) override {
        return itemsOfTheme[themeId];
    }
    void SpawnNewBox() override { ++newBoxRequests; }
    // Asks the boxes at the moment of the call, so the number follows their present states.
    int NumberOfThemeBoxCanClick() override {
        int count = 0;
        for (ThemeBox* box : boxes) {
            count += box->IsClickable() ? 1 : 0;
        }
        return count;
    }
    // Counts the request and also passes it on, so boxes really do re-check their freeze as they
    // would on a board.
    void CheckFreezeAll() override {
        ++freezeAllRuns;
        for (ThemeBox* box : boxes) {
            box->CheckFreeze();
        }
    }
    bool IsFullBomb() override { return bombOnBoard; }
    void SpawnBomb(ThemeBox&, int bombIndex) override { bombs.push_back(bombIndex); }
    // The box is switched off and not destroyed, so a test can still inspect it through
    // removedBoxes. Once erased from the list, it no longer counts towards the limit and is not
    // found by theme id.
    void RemoveThemeBox(ThemeBox& box) override {
        removedBoxes.push_back(&box);
        std::erase(boxes, &box);
        box.gameObject().SetActive(false);
    }
    // Ends in the ordinary removal, so a recycled box appears in both recycled and removedBoxes.
    void CompleteThemeBoxByRecycleBin(ThemeBox& box) override {
        recycled.push_back(&box);
        RemoveThemeBox(box);
    }
    void SetupStickerTab(ThemeBox& box) override { stickerTabs.push_back(&box); }
    void RemoveItem(BaseItem& item) override {
        removedItems.push_back(&item);
        item.gameObject().SetActive(false);
    }
    void AddBackToTheme(const std::string&, const std::string&, int) override {}
    // Searches the current boxes in order and gives the first match, or null when the theme has no
    // box on the board.
    IThemeBoxTarget* GetThemeBox(const std::string& themeId) override {
        for (ThemeBox* box : boxes) {
            if (box->ThemeId() == themeId) {
                return box;
            }
        }
        return nullptr;
    }
    // Keeps the kind of effect and hands back null, so callers run without an effect object.
    eng::GameObject* TakeEffect(BoardEffect effect, eng::Vec3, eng::Transform*) override {
        effects.push_back(effect);
        return nullptr;
    }
};

// A theme of `n` stickers whose queue is `queue` (eight of each number when empty).
inline std::pair<std::shared_ptr<LevelDataSO>, std::shared_ptr<MergeDataSO>> MakeTheme(
    const std::string& id, int n, std::vector<int> queue = {}) {
    auto theme = std::make_shared<LevelDataSO>();
    theme->id = id;
    // The order is simply the sticker count, so two themes of the same size share it.
    theme->order = n;
    auto set = std::make_shared<MergeDataSO>();
    set->id = id;
    set->objectCount = n;
    // Stickers are numbered from 1, as in the queue: theme "theme2" with n = 3 has "theme2_1" to
    // "theme2_3".
    for (int i = 1; i <= n; ++i) {
        auto item = std::make_shared<ItemDataSO>();
        item->id = id + "_" + std::to_string(i);
        set->itemDataList.push_back(item);
    }
    // For n = 3 the default queue has 24 entries: eight 1s, then eight 2s, then eight 3s. Pass a
    // queue when the order of the pieces matters.
    if (queue.empty()) {
        for (int i = 1; i <= n; ++i) {
            queue.insert(queue.end(), 8, i);
        }
    }
    set->spawnData = std::move(queue);
    return {theme, set};
}

// The economy and booster modules, the game's UI tree with the economy's and the boosters'
// popups, the object pool and floating texts, and boxes made from the box template for
// themes built in code.
class BoxTest : public BoostersTest {
  protected:
    void SetUp() override {
        BoostersTest::SetUp();
        // Switched on before the modules launch, so that they start with freezing enabled.
        game->enableFreeze = true;
        LaunchBoosters();
        pools = &Make<::Pools>("_KYV.Pools", std::make_shared<PoolModuleConfig>());
        flyTexts = &Make<::FlyTextController>("_KYV.FlyTextController",
                                              std::make_shared<FlyTextModuleConfig>());
        eng::PrefabLibrary prefabs;
        RegisterUIPrefabs(prefabs, std::make_shared<StandInThemeGallery>());
        eng::GameObject& root = eng::Instantiate(app().scene(), *prefabs.Find(kUIModulePrefab));
        AddEconomyViews(root, std::make_shared<UiArt>());
        AddBoosterPopups(app().scene(), root);
        for (GlobalPopupController* layer :
             root.GetComponentsInChildren<GlobalPopupController>(true)) {
            // Runs for the first global layer found and before the UI module starts, so popups
            // added by a subclass are there when it initialises.
            AddPopups(layer->transform());
            break;
        }
        ui = &root.AddComponent<UIModule>();
        auto config = std::make_shared<BaseModuleConfig>();
        config->moduleName = UIModule::kTypeName;
        ui->Init(config);
        app().RunFrame(kFrame);
        host.log = &log;
        freezeTables = std::make_shared<FreezeConfig>();
        freezeTables->freezeConditionList = {{7, 20}, {20, 30}};
        freezeTables->freezeDurationList = {{1, 60, 5, 3}, {3, 120, 10, 6}};
        // These rows differ from the plain ones above, 90 against 60 for instance, so a result
        // shows which pair of tables was used.
        freezeTables->freezeConditionListVerIncrease = {{7, 10}};
        freezeTables->freezeDurationListVerIncrease = {{1, 90, 8, 4}};
        energyLog.Listen();
        tabs.Listen();
    }

    // Popups of other subsystems a test adds to the global layer before the UI starts.
    virtual void AddPopups(eng::Transform& /*layer*/) {}

    static std::pair<std::shared_ptr<LevelDataSO>, std::shared_ptr<MergeDataSO>> Theme(
        const std::string& id, int n, std::vector<int> queue = {}) {
        return MakeTheme(id, n, std::move(queue));
    }

    // A box from the template, added to the board's list first, then set up.
    ThemeBox& MakeBox(int themeIndex, int n, const CollectionStateData* record = nullptr,
                      std::vector<int> queue = {}) {
        eng::GameObject& object = eng::Instantiate(app().scene(), box_template);
        ThemeBox& box = *object.GetComponent<ThemeBox>();
        box.freezeConfig = freezeTables;
        box.SetBoxHost(&host);
        // Listed before Setup, so the box counts itself if it asks the host: while the fourth box
        // is being set up, a limit of 4 already reads as full.
        host.boxes.push_back(&box);
        auto [theme, set] = Theme("theme" + std::to_string(themeIndex), n, std::move(queue));
        box.Setup(themeIndex, theme, set, record);
        return box;
    }

    // The floating texts shown so far (active ones).
    std::vector<std::string> FlyTexts() {
        std::vector<std::string> out;
        for (FlyText* text : app().scene().FindObjectsOfType<FlyText>(true)) {
            // Texts that are switched off are skipped, which leaves out those no longer showing,
            // and so are texts without a label.
            if (text->gameObject().activeSelf() && text->text.Get() != nullptr) {
                out.push_back(text->text.Get()->text());
            }
        }
        return out;
    }
    bool ShowsFlyText(const std::string& msg) {
        for (const std::string& text : FlyTexts()) {
            if (text == msg) {
                return true;
            }
        }
        return false;
    }

    BasePopupController* layer() const { return ui->GetPopupController(ScreenGroupTypes::Global); }
    template <typename T>
    bool IsTopPopup() {
        auto* popup = layer()->GetPopup<T>();
        // The null check matters: with no such popup and no popup on top, the two pointers would
        // both be null and compare as equal.
        return popup != nullptr && layer()->GetTopPopup() == popup;
    }
    // Lets animations and queued work run for a number of frames; raise the count for anything
    // longer than 30.
    void Settle(int frames = 30) { app().RunFrames(frames, kFrame); }
    int Energy() { return wallet_->GetCurrency(CurrencyTypes::Energy); }
    std::shared_ptr<PlayerSecret> Player() { return Pool::Get<PlayerSecret>(); }

    // Keeps every energy request in the running log.
    class EnergyLog {
      public:
        explicit EnergyLog(std::vector<std::string>& log) : log_(log) {}
        // The listener is registered under this object's address, so it has to be removed before
        // the object goes.
        ~EnergyLog() { EventDispatcher::RemoveListenersOf(this); }
        void Listen() {
            EventDispatcher::RegisterListener<EventList::Energy::RequestMinusEnergyData>(
                this, EventList::Energy::REQUEST_MINUS_ENERGY, {this, &EnergyLog::On});
        }

      private:
        void On(const EventList::Energy::RequestMinusEnergyData& data) {
            log_.push_back("energy " + std::to_string(data.amount));
        }
        std::vector<std::string>& log_;
    };

    // Declared before the host and the energy log, which both point to it. Members are destroyed
    // in reverse order, so the log outlives them.
    std::vector<std::string> log;
    FakeBoxHost host;
    std::shared_ptr<FreezeConfig> freezeTables;
    eng::Prefab box_template = ThemeBoxTemplate();
    UIModule* ui = nullptr;
    ::Pools* pools = nullptr;
    ::FlyTextController* flyTexts = nullptr;
    EnergyLog energyLog{log};
    Heard<EventList::UI::ShowScreenTabData> tabs{EventList::UI::SHOW_SCREEN_INGAME_TAB};
};

}  // namespace kyv::test
