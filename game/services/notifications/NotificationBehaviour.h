#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/base/BaseBehaviour.h"
#include "game/core/utils/TimeSpan.h"
#include "game/services/notifications/BaseNotification.h"
#include "game/services/notifications/NotificationData.h"
#include "game/services/notifications/NotificationSchedule.h"

namespace kyv {
class EnergyModule;
}

namespace kyv_modules {

// Builds and schedules the local notifications whenever the app is paused or quits, once
// `Init` has run in this launch: every pending notification of the app is cancelled, then
// the set of NotificationSchedule is scheduled. It lives on the persistent module object
// (ModuleController::notificationBehaviour) and drives its back-end every frame.
class NotificationBehaviour : public KYV::BaseBehaviour {
  public:
    using BackEndMaker = std::function<std::shared_ptr<BaseNotification>()>;

    // The texts, loaded once from the built-in resources (a missing asset is remembered).
    std::shared_ptr<NotificationData> Data();
    // The back-end, made once (by default the desktop's, over the data folder).
    std::shared_ptr<BaseNotification> Notification();
    // Replaces how the texts and the back-end are made; before their first use.
    void SetDataMaker(std::function<std::shared_ptr<NotificationData>()> maker) {
        dataMaker_ = std::move(maker);
    }
    void SetBackEndMaker(BackEndMaker maker) { backEndMaker_ = std::move(maker); }

    void Init();
    bool IsInit() const { return m_IsInit; }
    void RegisterNotification();
    void RegisterEnergyRefillNotification();
    void RegisterExactTimeNotification();
    static kyv::TimeSpan UntilNextLocal(int hour, int minute, bool treatExactAsNextDay);

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    static kyv::EnergyModule* EnergyModule();
    // The span until energy is full when the energy module has one to remind of (logged).
    std::optional<kyv::TimeSpan> EnergyFullSpan();
    void Schedule(const std::vector<ScheduledNotification>& set);

    bool m_IsInit = false;
    std::function<std::shared_ptr<NotificationData>()> dataMaker_;
    BackEndMaker backEndMaker_;
};

}  // namespace kyv_modules
