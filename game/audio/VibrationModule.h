#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/audio/Haptics.h"
#include "game/audio/AudioSaveData.h"
#include "game/audio/VibrationModuleConfig.h"
#include "game/core/events/list/VibrationEvents.h"
#include "game/core/events/shared/AudioIds.h"
#include "game/core/modules/BaseModule.h"

namespace kyv {

// Plays the game's haptic feedback: a device pattern per vibration id, limited by a
// per-id cooldown, optionally repeated as a sequence of beats. Vibration is off until the
// player turns it on; the setting is kept in the module's save record. On a desktop the
// engine's recording haptics stand in for the device.
class VibrationModule : public BaseModule, public ISaveableModule {
  public:
    static constexpr const char* kTypeName = "_KYV.VibrationModule";

    using VibrationData = EventList::Vibration;

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<VibrationSaveData>& Save() const { return _save; }

    // Plays the preset of `id` once, when vibration is on and the preset is ready.
    void PlayVibration(const std::string& id, float cooldown);
    // When vibration is on, starts a sequence of `beatCount` plays `delayBetweenBeat`
    // seconds apart.
    void PlayVibrationBeat(const std::string& id, int beatCount, float delayBetweenBeat);
    // When vibration is on: stops the device, clears every cooldown and ends every
    // sequence.
    void StopAllVibration();

    const VibrationPreset* FindPreset(const std::string& id) const;
    // The device's haptics. Set another before Init to drive a different device.
    eng::Haptics& haptics() { return *_haptics; }
    void SetHaptics(std::unique_ptr<eng::Haptics> haptics) { _haptics = std::move(haptics); }

  protected:
    void InitAwake() override;
    void AddListeners() override;
    void RemoveListeners() override;
    void OnApplicationFocus(bool focused) override;

  private:
    void OnVibrationSettingsChanged();
    void OnPlayVibration(const VibrationData::PlayVibrationData& data);
    void GenerateVibrationTable();
    eng::Task<void> PlayVibrationRoutine(std::string id, float delayBetweenBeat, int beatCount);

    std::shared_ptr<VibrationModuleConfig> _config;
    std::shared_ptr<VibrationSaveData> _save;
    std::map<std::string, VibrationPreset> hapticTable;
    std::unique_ptr<eng::Haptics> _haptics;
};

}  // namespace kyv
