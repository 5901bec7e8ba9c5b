#pragma once

#include "engine/scene/Component.h"

namespace KYV {
class IDataService;
}

namespace kyv_modules {
class NotificationBehaviour;
}

namespace kyv {

class CheatCode;
class SheetToCsv;

// The root of the persistent module object, the one object that lives through the whole run.
// It keeps only the first such object (a later copy destroys itself as it wakes), publishes
// the debug menu's registry among its descendants, and sets the frame rate and the log level.
class ModuleController : public eng::Component {
  public:
    // The preference (int) that lets every log message through when it holds 1.
    static constexpr const char* LOG_ENABLED_KEY = "appLogger.logEnabled";

    static ModuleController* instance;
    // The debug menu's registry; none until the module controller has woken.
    static CheatCode* cheatCode;
    // The local notifications' component on this object; none until it has woken.
    static kyv_modules::NotificationBehaviour* notificationBehaviour;
    // The sheet downloads of the configuration tooling; none until their component wakes.
    static SheetToCsv* sheetToCsv;

    // Sets the frame rate to 60 and the log filter: every message when the stored preference
    // is 1 or in a development build, else warnings and errors only.
    static void InitConstParam(KYV::IDataService* preferences);

    // The plain preference store the log preference is read from; set before the object
    // wakes (none reads as the preference missing).
    KYV::IDataService* preferences = nullptr;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace kyv
