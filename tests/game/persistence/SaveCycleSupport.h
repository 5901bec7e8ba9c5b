#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/core/json/JsonFields.h"
#include "game/core/json/JsonText.h"
#include "game/core/modules/BaseModule.h"
#include "game/core/modules/ModuleDataSource.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/import/ImportTargets.h"
#include "game/persistence/save/DataController.h"
#include "game/persistence/save/DataServiceBinding.h"
#include "game/persistence/save/SaveModule.h"
#include "tests/game/persistence/PersistenceTestSupport.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace KYV::test {

// A module record of the usual form: its fields, then its key.
struct CounterSaveData : kyv::ISaveData {
    int count = 0;
    std::string Key() const override { return "_KYV.CounterModule"; }
    std::string GetValue() const override {
        return kyv::json::Dump(kyv::json::Json{{"count", count}, {"Key", Key()}});
    }
    void Init() override {}
    void SetValue(const std::string& json) {
        if (auto read = kyv::json::FromJsonText<Fields>(json)) {
            count = read->count;
        }
    }

  private:
    struct Fields {
        int count = 0;
        MJ_JSON_FIELDS(count)
    };
};

// A saveable module that can also take the import's currency balances.
class CounterModule : public kyv::BaseModule,
                      public kyv::ISaveableModule,
                      public ICurrencyImportTarget {
  public:
    std::shared_ptr<CounterSaveData> data;
    bool givesNoRecord = false;
    std::vector<std::pair<kyv::CurrencyTypes, int>> currencies;

    void InitSaveData() override {
        data = BaseModule::GetSaveData<CounterSaveData>("_KYV.CounterModule");
    }
    std::shared_ptr<kyv::ISaveData> GetSaveData() override {
        return givesNoRecord ? nullptr : data;
    }
    void SetCurrency(kyv::CurrencyTypes type, int amount) override {
        currencies.emplace_back(type, amount);
    }
};

// Raises "SAVE_DATA" through the host a number of times in its next update, and records in
// its late update how many saves had run by then.
class SaveRaiser : public eng::Component {
  public:
    int raisesNextFrame = 0;
    DataController* controller = nullptr;
    int savesSeenInLateUpdate = -1;

  protected:
    void Update() override {
        for (; raisesNextFrame > 0; --raisesNextFrame) {
            EventController::RaiseEvent("SAVE_DATA");
        }
    }
    void LateUpdate() override { savesSeenInLateUpdate = controller->SaveCount(); }
};

// A scene with the controller host, a data controller over a store in a fresh folder and a
// counter module, launched as the game launches; Relaunch() ends the run (which saves on
// quit) and starts a new one over the same store, as a new process would.
class SaveCycleFixture {
  public:
    SaveCycleFixture() { Launch(); }
    ~SaveCycleFixture() { End(); }

    void Launch(std::function<void(DataController&)> configure = {}) {
        ResetProcessState();
        binding = std::make_unique<DataServiceBinding>(
            folder / "preferences.sqlite",
            [this]() -> std::optional<SecureStoreSettings> { return secureSettings; });
        app = std::make_unique<eng::Application>();
        eng::Scene& scene = app->scene();
        eng::GameObject& host = scene.CreateGameObject("Host");
        host.SetActive(false);
        eng::GameObject& dataObject = scene.CreateGameObject("DataController", &host.transform());
        controller = &dataObject.AddComponent<DataController>();
        controller->SetServicesHub(binding.get());
        controller->SetApplicationVersion("1.2.3");
        if (configure) {
            configure(*controller);
        }
        raiser = &scene.CreateGameObject("Raiser").AddComponent<SaveRaiser>();
        raiser->controller = controller;
        host.AddComponent<EventController>();
        host.SetActive(true);
        // The modules come after the data controller's load, as the module provider makes
        // them later in the same pass.
        eng::GameObject& moduleObject = scene.CreateGameObject("_KYV.CounterModule");
        counter = &moduleObject.AddComponent<CounterModule>();
        counter->Init(nullptr);
        eng::GameObject& saveObject = scene.CreateGameObject("_KYV.SaveModule");
        saveModule = &saveObject.AddComponent<kyv::SaveModule>();
        saveModule->Init(nullptr);
        app->RunFrame(kFrame);
    }
    void End() {
        app.reset();
        binding.reset();
        ResetProcessState();
    }
    void Relaunch(std::function<void(DataController&)> configure = {}) {
        End();
        Launch(std::move(configure));
    }

    kyv::PlayerSecret& player() { return *controller->PlayerSecret(); }
    IDataService& secure() { return binding->DataSecure(); }
    DataServices& services() { return binding->Services(); }

    static constexpr float kFrame = 1.0f / 60.0f;

    eng::test::TempFolder folder;
    // The secure store's settings of the next launch.
    std::optional<SecureStoreSettings> secureSettings = TestSecureSettings();
    std::unique_ptr<DataServiceBinding> binding;
    std::unique_ptr<eng::Application> app;
    DataController* controller = nullptr;
    CounterModule* counter = nullptr;
    kyv::SaveModule* saveModule = nullptr;
    SaveRaiser* raiser = nullptr;

  private:
    static void ResetProcessState() { kyv::test::ProcessStateTest::ResetAll(); }
};

}  // namespace KYV::test
