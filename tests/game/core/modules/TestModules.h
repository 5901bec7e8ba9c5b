/*
 * Provides modules that write down what is done to them. RecordingModule overrides the life-cycle
 * hooks of BaseModule and appends tag and step to the list behind Steps(); the concrete types add
 * a tag and the type name by which a configuration entry asks for them. BetaModule also loads a
 * save record, the two LevelChest types form an inheritance pair, and PopupHostModule takes the
 * loading popup calls. The list lasts as long as the process, so a test has to clear it.
 */
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/modules/BaseModule.h"
#include "game/core/modules/BaseModuleConfig.h"
#include "game/core/modules/BaseModuleSaveData.h"
#include "game/core/modules/ILoadingPopupHost.h"

namespace kyv::testing {

// Every step of every test module, in order, as "<tag>.<step>".
inline std::vector<std::string>& Steps() {
    // A static in an inline function is one object for the whole program, so modules and tests in
    // different source files share the list.
    static std::vector<std::string> steps;
    return steps;
}

// Init and Register go on to BaseModule, so configuration and registration really happen. The
// other hooks just record, and the base versions do not run.
class RecordingModule : public BaseModule {
  public:
    virtual const char* Tag() const = 0;

    void Init(std::shared_ptr<BaseModuleConfig> config) override {
        // Copied before the move below, which leaves the parameter empty.
        initConfig = config;
        BaseModule::Init(std::move(config));
    }
    void Register() override {
        // Recorded before the base call, so anything noted during the registration itself comes
        // later in the list.
        Write("Register");
        BaseModule::Register();
    }
    void InitSaveData() override { Write("InitSaveData"); }
    void AddCheatcode() override { Write("AddCheatcode"); }
    void OnApplyAbAndRemoteConfig() override { Write("OnApply"); }

    std::shared_ptr<BaseModuleConfig> initConfig;

  protected:
    void InitAwake() override { Write("InitAwake"); }
    void AddListeners() override { Write("AddListeners"); }
    void InitStart() override { Write("InitStart"); }
    // Alpha's Register becomes Alpha.Register. Tag() is pure virtual in this class, so Write must
    // not be called from its constructor.
    void Write(const std::string& step) { Steps().push_back(std::string(Tag()) + "." + step); }
};

class AlphaModule : public RecordingModule {
  public:
    static constexpr const char* kTypeName = "_KYV.AlphaModule";
    const char* Tag() const override { return "Alpha"; }
};

// A save record that reads itself back.
class BetaSaveData : public BaseModuleSaveData {
  public:
    int coins = 10;
    std::string Key() const override { return "_KYV.BetaModule"; }
    void Init() override {}
    void SetValue(const std::string& json) {
        // A record without coins keeps the current value, which is 10 in a new object, and other
        // keys are ignored. Text that is not valid JSON makes parse throw.
        coins = nlohmann::json::parse(json).value("coins", coins);
    }

  protected:
    nlohmann::ordered_json FieldsToJson() const override { return {{"coins", coins}}; }
};

class BetaModule : public RecordingModule, public ISaveableModule {
  public:
    static constexpr const char* kTypeName = "_KYV.BetaModule";
    const char* Tag() const override { return "Beta"; }
    void InitSaveData() override {
        // Recorded first, so Beta's list of steps matches that of the modules without a record.
        RecordingModule::InitSaveData();
        data = BaseModule::GetSaveData<BetaSaveData>("_KYV.BetaModule");
    }
    // Null until InitSaveData has run.
    std::shared_ptr<ISaveData> GetSaveData() override { return data; }
    std::shared_ptr<BetaSaveData> data;
};

class LevelChestModule : public RecordingModule, public ISaveableModule {
  public:
    static constexpr const char* kTypeName = "_KYV.LevelChestModule";
    const char* Tag() const override { return "LevelChest"; }
    // Counts as saveable by its type although it has no record to give, so callers have to expect
    // null.
    std::shared_ptr<ISaveData> GetSaveData() override { return nullptr; }
};

// Deriving from LevelChestModule makes it saveable too, and gives the tests a pair on which lookup
// by exact type can be told from lookup by base.
class LevelChestV2Module : public LevelChestModule {
  public:
    static constexpr const char* kTypeName = "_KYV.LevelChestV2Module";
    const char* Tag() const override { return "LevelChestV2"; }
};

class PiggyBankModule : public RecordingModule {
  public:
    static constexpr const char* kTypeName = "_KYV.PiggyBankModule";
    const char* Tag() const override { return "PiggyBank"; }
};

class GamePassModule : public RecordingModule {
  public:
    static constexpr const char* kTypeName = "_KYV.GamePassModule";
    const char* Tag() const override { return "GamePass"; }
};

class PopupHostModule : public RecordingModule, public ILoadingPopupHost {
  public:
    // The name differs from the class: a configuration entry that asks for _KYV.UIModule gets this
    // type.
    static constexpr const char* kTypeName = "_KYV.UIModule";
    const char* Tag() const override { return "UI"; }
    void ShowLoadingPopup() override { Write("ShowLoadingPopup"); }
    void DismissLoadingPopup() override { Write("DismissLoadingPopup"); }
    // The callback is dropped and false returned, so it will not be run.
    bool SetLoadingPopupOnHidden(std::function<void()>) override { return false; }
};

// Sets just the name and does not check it, so a test can also ask for a type that does not exist.
inline std::shared_ptr<BaseModuleConfig> ConfigFor(const std::string& moduleName) {
    auto config = std::make_shared<BaseModuleConfig>();
    config->moduleName = moduleName;
    return config;
}

}  // namespace kyv::testing
