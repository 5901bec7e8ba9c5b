#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/core/json/Dictionary.h"
#include "game/persistence/import/IFlutterPrefs.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/persistence/save/IBoardSnapshotWriter.h"
#include "game/persistence/save/IServicesDataHub.h"
#include "game/persistence/save/PlayerDataText.h"

namespace kyv {
class GameConfig;
}  // namespace kyv

namespace KYV {

// Owns the save cycle. When its object wakes (the host's wake-up pass, before the module
// provider makes the modules) it loads the player data from "PlayerData" and installs the
// secure data service as the modules' source of saved records. Afterwards it writes
// everything back: every module's record, the player data with the board, the objects
// given to SetAutoSaveObject and the services' data, then flushes the store. A save runs
// when "SAVE_DATA" is raised through the host (at most once per frame, at the end of the
// frame), every 120 s of scaled time, on pause and on quit. The frame pays only for the
// snapshot (the records' texts and a copy of the player data with its board): their JSON,
// digests and encryption are made on the store's worker, which commits in order; the pause
// and quit saves wait for their commit, since the game may end right after them.
//
// A "PlayerData" that is stored but cannot be read is kept aside under a recovery key and
// logged; the game goes on with a new player data that is marked as imported, so the
// one-time import cannot overwrite the player's intact module records (energy, gems).
class DataController : public kyv::BaseMono,
                       public IController,
                       public IEventListener,
                       public IEventAwake,
                       public IEventStart,
                       public IEventPauseApp,
                       public IEventQuitApp {
  public:
    static constexpr const char* PLAYER_DATA_KEY = "PlayerData";
    static constexpr float Interval = 120.0f;

    // Set when the scene is assembled.
    std::shared_ptr<kyv::GameConfig> m_GameConfig;

    // The services hub's data part. When none is given, the first controller taking that
    // role is used, else a binding of its own over the application's data folder. The
    // second form also keeps the hub alive.
    void SetServicesHub(IServicesDataHub* hub) { servicesHub_ = hub; }
    void SetServicesHub(std::shared_ptr<IServicesDataHub> hub) {
        ownedHub_ = std::move(hub);
        servicesHub_ = ownedHub_.get();
    }
    // The reader of the earlier app's data for the one-time import (by default a copy of
    // the Android store's file in the application's data folder).
    void SetFlutterPrefs(std::shared_ptr<IFlutterPrefs> prefs) { flutterPrefs_ = std::move(prefs); }
    // The application version stamped into the player data at load (by default the
    // application's).
    void SetApplicationVersion(std::string version) { applicationVersion_ = std::move(version); }
    // The board's owner; when none is given, the first scene component taking the role.
    void SetBoardSnapshotWriter(IBoardSnapshotWriter* writer, eng::Component* owner);

    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam* param) override;
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourPauseApp(bool isPause) override;
    void BehaviourQuitApp() override;

    // Loads "PlayerData" into the pool registry (and this controller).
    void LoadData();
    // The record stored under the key, or the pool registry's instance of T when nothing
    // readable is stored. An unreadable entry is kept aside first.
    template <typename T>
    std::shared_ptr<T> LoadData(const std::string& saveDataKey);

    // Writes `obj` under the key at every save (replacing an earlier object of the key).
    template <typename T>
    void SetAutoSaveObject(const std::string& saveDataKey, std::shared_ptr<T> obj) {
        m_DictAutoSave[saveDataKey] = [obj = std::move(obj)](const IJsonService& json) {
            return obj ? json.ToJson(*obj) : std::string("null");
        };
    }

    // One save, now.
    void SaveData();
    // Every module's record as (key, JSON text).
    using ModuleRecordTexts = PlayerDataText::RecordTexts;
    // Writes every module's record under its key; returns their texts for the player
    // data's copy of them.
    ModuleRecordTexts SaveModuleDatas();
    // The one-time import of the earlier app's data; saves at once when it ran.
    void ConvertFlutterData();

    std::shared_ptr<kyv::PlayerSecret> PlayerSecret() const { return m_PlayerSecret; }
    bool IsSavePending() const { return m_IsNeedSaveData; }
    float SecondsToPeriodicSave() const { return m_IntervalSaveData; }
    // Saves done so far in this run (including those the debug reset left empty).
    int SaveCount() const { return saveCount_; }
    // Waits until the saves handed to the store are on disk.
    void WaitForSaves();

  protected:
    void Update() override;

  private:
    // As LoadData<T>, telling whether a stored entry was unreadable.
    template <typename T>
    std::shared_ptr<T> LoadDataChecked(const std::string& saveDataKey, bool& damaged);
    IServicesDataHub* Hub();
    IBoardSnapshotWriter* BoardWriter();
    void RequestSaveAtEndOfFrame();

    std::shared_ptr<kyv::PlayerSecret> m_PlayerSecret;
    bool m_IsNeedSaveData = false;
    float m_IntervalSaveData = Interval;
    kyv::json::Dictionary<std::function<std::string(const IJsonService&)>> m_DictAutoSave;

    IServicesDataHub* servicesHub_ = nullptr;
    std::shared_ptr<IServicesDataHub> ownedHub_;
    std::shared_ptr<IFlutterPrefs> flutterPrefs_;
    std::string applicationVersion_;
    IBoardSnapshotWriter* boardWriter_ = nullptr;
    eng::WeakRef<eng::Component> boardWriterOwner_;
    bool endOfFrameScheduled_ = false;
    int saveCount_ = 0;
    // Shared with the saves' makers, which may run after this controller is gone.
    std::shared_ptr<PlayerDataText> playerDataText_ = std::make_shared<PlayerDataText>();
};

}  // namespace KYV

#include "game/persistence/save/DataController.inl"
