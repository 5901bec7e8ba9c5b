#include "game/persistence/save/DataController.h"

#include "engine/app/ApplicationInfo.h"
#include "engine/app/Time.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/DataDirectory.h"
#include "game/core/config/Game.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/core/json/JsonText.h"
#include "game/core/modules/ModuleDataSource.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/persistence/import/FlutterAndroidPrefs.h"
#include "game/persistence/import/FlutterDataConverter.h"
#include "game/persistence/save/DataServiceBinding.h"
#include "game/persistence/save/SaveModule.h"
#include "game/persistence/save/SecureModuleDataSource.h"

namespace KYV {
void DataController::SetBoardSnapshotWriter(IBoardSnapshotWriter* writer, eng::Component* owner) {
    boardWriter_ = writer;
    boardWriterOwner_ = eng::WeakRef<eng::Component>(owner);
}

void DataController::LocateController() {
    Controllers::Add<DataController>(this);
}

bool DataController::IsActive() {
    return gameObject().activeSelf();
}

void DataController::OnEventRaise(std::string_view gameEvent, const EventParam*) {
    if (gameEvent == kyv::EventList::SAVE_DATA) {
        RequestSaveAtEndOfFrame();
    }
}

void DataController::RequestSaveAtEndOfFrame() {
    m_IsNeedSaveData = true;
    if (endOfFrameScheduled_) {
        return;
    }
    endOfFrameScheduled_ = true;
    eng::WeakRef<DataController> self(this);
    scene().CallAtEndOfFrame([self] {
        DataController* controller = self.Get();
        if (controller == nullptr) {
            return;
        }
        controller->endOfFrameScheduled_ = false;
        if (controller->m_IsNeedSaveData) {
            controller->SaveData();
        }
    });
}

void DataController::BehaviourAwake() {
    kyv::Pool::Set<kyv::GameConfig>(m_GameConfig);
    LoadData();
}

void DataController::BehaviourStart() {
    EventController::RaiseEvent(kyv::EventList::NONE);
}

void DataController::BehaviourPauseApp(bool isPause) {
    if (isPause) {
        SaveData();
        // A paused game may be ended by the system without a quit: its save is on disk
        // before it goes to the background. No frame is shown meanwhile.
        WaitForSaves();
    }
}

void DataController::BehaviourQuitApp() {
    SaveData();
    // Saves commit on the store's worker; the last one is on disk before the game ends.
    WaitForSaves();
}

void DataController::WaitForSaves() {
    if (IServicesDataHub* hub = Hub()) {
        hub->WaitForSaves();
    }
}

IServicesDataHub* DataController::Hub() {
    if (servicesHub_ == nullptr) {
        servicesHub_ = Controllers::FindByRole<IServicesDataHub>();
    }
    if (servicesHub_ == nullptr && !eng::ApplicationInfo::dataDirectory().empty()) {
        // No services hub binds the data services: bind them over the application's
        // preference store here.
        SetServicesHub(std::make_shared<DataServiceBinding>(
            eng::PreferenceStorePath(eng::ApplicationInfo::dataDirectory())));
    }
    return servicesHub_;
}

IBoardSnapshotWriter* DataController::BoardWriter() {
    if (boardWriter_ != nullptr && boardWriterOwner_.Get() != nullptr) {
        return boardWriter_;
    }
    boardWriter_ = gameObject().scene().FindObjectOfType<IBoardSnapshotWriter>(true);
    boardWriterOwner_ = eng::WeakRef<eng::Component>(dynamic_cast<eng::Component*>(boardWriter_));
    return boardWriter_;
}

void DataController::LoadData() {
    IServicesDataHub* hub = Hub();
    if (hub == nullptr) {
        eng::Log::Error(
            "DataController: no services hub, the player data is neither loaded nor "
            "saved");
    } else {
        // Modules load their records from the secure service from now on.
        kyv::ModuleDataSource::Set(std::make_shared<SecureModuleDataSource>(hub->DataSecure()));
    }
    bool damaged = false;
    std::shared_ptr<kyv::PlayerSecret> data =
        LoadDataChecked<kyv::PlayerSecret>(PLAYER_DATA_KEY, damaged);
    if (damaged) {
        // An existing player whose player data is lost: the earlier app's data must not be
        // imported over the modules' intact records as on a fresh install.
        data->isDataConverted = true;
        eng::Log::Error(
            "PlayerData could not be read: the game goes on with a new player data "
            "and skips the import of the earlier app's data");
    }
    kyv::Pool::Set(data);
    m_PlayerSecret = data;
    m_PlayerSecret->session += 1;
    const std::string version =
        applicationVersion_.empty() ? eng::ApplicationInfo::version() : applicationVersion_;
    m_PlayerSecret->lastVersion = version;
    eng::Log::Info("Application.version " + version);
}

void DataController::SaveData() {
    eng::Log::Error("SaveData");
    m_IsNeedSaveData = false;
    ++saveCount_;
    if (kyv::Pool::Get<kyv::Game>()->isDebugReset) {
        return;
    }
    IServicesDataHub* hub = Hub();
    if (hub == nullptr || !m_PlayerSecret) {
        eng::Log::Error("DataController: nothing to save to");
        return;
    }
    m_PlayerSecret->SaveLastPlayTime();
    if (IBoardSnapshotWriter* board = BoardWriter()) {
        board->SaveGameState();
    }
    IDataService& secure = hub->DataSecure();
    // The frame takes a copy of the player data as it is now, and the store's worker writes
    // its members at once while the frame writes the module records; the whole text, with
    // the records' copies in it, is made with the stored entry on the worker. The game plays
    // on at once while the save keeps this moment's state.
    m_PlayerSecret->dictDatas.reset();
    auto members = std::make_shared<PlayerDataMembers>(*m_PlayerSecret);
    secure.PrepareAhead([members] { members->Get(); });
    ModuleRecordTexts records = SaveModuleDatas();
    secure.SetStringLater(PLAYER_DATA_KEY,
                          [text = playerDataText_, members, records = std::move(records)] {
                              return text->Join(members->Get(), records);
                          });
    for (const auto& [key, write] : m_DictAutoSave) {
        secure.SetString(key, write(hub->Json()));
    }
    hub->SaveData();
    m_IntervalSaveData = Interval;
}

DataController::ModuleRecordTexts DataController::SaveModuleDatas() {
    ModuleRecordTexts records;
    IServicesDataHub* hub = Hub();
    if (hub == nullptr || !m_PlayerSecret) {
        return records;
    }
    IDataService& secure = hub->DataSecure();
    for (const std::shared_ptr<kyv::ISaveData>& record : kyv::SaveModule::GetSaveDatas()) {
        std::string key = record->Key();
        std::string value = record->GetValue();
        // The record's text is its state of this moment; its digest and encryption are
        // made off the frame (an unchanged record is not written again).
        secure.SetString(key, value);
        records.emplace_back(std::move(key), std::move(value));
    }
    return records;
}

void DataController::ConvertFlutterData() {
    if (!m_PlayerSecret) {
        eng::Log::Error("ConvertFlutterData: no player data");
        return;
    }
    if (!flutterPrefs_) {
        // A copy of the earlier app's store in the data folder, if there is one; without it
        // every read fails and gives its default.
        flutterPrefs_ =
            std::make_shared<FlutterAndroidPrefs>(eng::ApplicationInfo::dataDirectory());
    }
    const bool converted = FlutterDataConverter::ConvertFlutterData(
        *m_PlayerSecret, *flutterPrefs_, kyv::ModuleProvider::GetByRole<ICurrencyImportTarget>(),
        kyv::ModuleProvider::GetByRole<INoAdsImportTarget>());
    if (converted) {
        // At once, so that a crash cannot import a second time over later progress.
        SaveData();
    }
}

void DataController::Update() {
    m_IntervalSaveData -= eng::Time::deltaTime();
    if (m_IntervalSaveData > 0 || m_IsNeedSaveData) {
        return;
    }
    m_IntervalSaveData = Interval;
    EventController::RaiseEvent(kyv::EventList::SAVE_DATA);
}

}  // namespace KYV
