#pragma once

#include "game/services/hub/contracts/ISetUpSdkService.h"

namespace KYV {

// The set-up of an SDK that is not there: it never starts.
class SetUpSdkMock : public ISetUpSdkService {
  public:
    // Answers false at once; a missing callback is skipped.
    void Init(std::function<void(bool)> callback) override {
        if (callback) {
            callback(false);
        }
    }
    SdkState GetState() override { return SdkState::FailInit; }
    bool IsReady() override { return false; }
};

}  // namespace KYV
