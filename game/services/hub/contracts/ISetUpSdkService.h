#pragma once

#include <functional>

#include "game/services/hub/contracts/SdkState.h"

namespace KYV {

// The start of one outside SDK.
class ISetUpSdkService {
  public:
    virtual ~ISetUpSdkService() = default;
    // Starts the SDK; `callback` later tells whether it is ready.
    virtual void Init(std::function<void(bool)> callback) = 0;
    virtual SdkState GetState() = 0;
    virtual bool IsReady() = 0;
};

}  // namespace KYV
