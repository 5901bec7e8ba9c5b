#pragma once

#include "game/persistence/services/IDataService.h"

namespace KYV {

// What the save cycle needs of the services hub: its data services, bound on first use, and
// its own part of every save (the services' records, then the flush of both stores).
class IServicesDataHub {
  public:
    virtual ~IServicesDataHub() = default;

    // The secure and the plain data service; the first call binds the services.
    virtual IDataService& DataSecure() = 0;
    virtual IDataService& DataNormal() = 0;
    virtual IJsonService& Json() = 0;
    // Writes the services' own records and flushes both data services to disk; the commit
    // may still be running when it returns.
    virtual void SaveData() = 0;
    // Waits until everything saved so far is committed to disk (the quit save).
    virtual void WaitForSaves() = 0;
};

}  // namespace KYV
