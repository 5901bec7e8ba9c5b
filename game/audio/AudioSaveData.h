#pragma once

#include <string>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/ModuleContracts.h"

namespace kyv {

// The player's two audio settings, saved as {"isInit":…,"musicOn":…,"soundOn":…} under
// "_KYV.AudioModule". A record that was never initialised turns both on.
class AudioSaveData : public ISaveData {
  public:
    static constexpr const char* kKey = "_KYV.AudioModule";

    bool isInit = false;
    bool musicOn = false;
    bool soundOn = false;

    std::string Key() const override { return kKey; }
    std::string GetValue() const override;
    void Init() override;
    // Takes the fields of saved JSON; unreadable JSON is logged and leaves the defaults.
    void SetValue(const std::string& json);

    MJ_JSON_FIELDS(isInit, musicOn, soundOn)
};

// The player's vibration setting, saved as {"isInit":…,"vibrationOn":…} under
// "_KYV.VibrationModule". A record that was never initialised leaves vibration off.
class VibrationSaveData : public ISaveData {
  public:
    static constexpr const char* kKey = "_KYV.VibrationModule";

    bool isInit = false;
    bool vibrationOn = false;

    std::string Key() const override { return kKey; }
    std::string GetValue() const override;
    void Init() override;
    void SetValue(const std::string& json);

    MJ_JSON_FIELDS(isInit, vibrationOn)
};

}  // namespace kyv
