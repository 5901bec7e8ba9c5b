/*
 * Turns vibration events into haptic presets, gated by the saved on/off setting. Init builds a
 * table of presets by id, and a play event then leads either to a single PlayVibration or to a
 * coroutine that calls it once per beat. Each table entry carries its own readyTime, which
 * PlayVibration checks and moves forward. InitSaveData has to run before the event handlers, since
 * they read _save.
 */
#include "game/audio/VibrationModule.h"

#include "engine/app/Time.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/audio/DesktopHaptics.h"
#include "game/core/events/EventDispatcher.h"

namespace kyv {
namespace {

using VibrationEvents = EventList::Vibration;

float Now() {
    return static_cast<float>(eng::Time::time());
}

}  // namespace

void VibrationModule::InitAwake() {
    BaseModule::InitAwake();
    if (!_haptics) {
        _haptics = std::make_unique<eng::DesktopHaptics>();
    }
}

void VibrationModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    // Init and InitAwake both create the haptics if there are none, so either may run first and an
    // object already in place is kept.
    if (!_haptics) {
        _haptics = std::make_unique<eng::DesktopHaptics>();
    }
    BaseModule::Init(config);
    _config = std::dynamic_pointer_cast<VibrationModuleConfig>(config);
    // A null configuration or one of another class falls back to a default one, so
    // GenerateVibrationTable can rely on _config.
    if (!_config) {
        _config = std::make_shared<VibrationModuleConfig>();
    }
    _haptics->Initialize();
    GenerateVibrationTable();
}

void VibrationModule::InitSaveData() {
    BaseModule::InitSaveData();
    _save = BaseModule::GetSaveData<VibrationSaveData>(VibrationSaveData::kKey);
    _save->Init();
}

void VibrationModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener(this, VibrationEvents::TOGGLE_VIBRATION_SETTINGS,
                                      {this, &VibrationModule::OnVibrationSettingsChanged});
    EventDispatcher::RegisterListener<VibrationEvents::PlayVibrationData>(
        this, VibrationEvents::PLAY_VIBRATION, {this, &VibrationModule::OnPlayVibration});
    EventDispatcher::RegisterListener(this, VibrationEvents::STOP_ALL_VIBRATION,
                                      {this, &VibrationModule::StopAllVibration});
}

void VibrationModule::RemoveListeners() {
    BaseModule::RemoveListeners();
    EventDispatcher::UnregisterListener(this, VibrationEvents::TOGGLE_VIBRATION_SETTINGS,
                                        {this, &VibrationModule::OnVibrationSettingsChanged});
    EventDispatcher::UnregisterListener<VibrationEvents::PlayVibrationData>(
        this, VibrationEvents::PLAY_VIBRATION, {this, &VibrationModule::OnPlayVibration});
    EventDispatcher::UnregisterListener(this, VibrationEvents::STOP_ALL_VIBRATION,
                                        {this, &VibrationModule::StopAllVibration});
}

void VibrationModule::OnApplicationFocus(bool focused) {
    if (_haptics) {
        _haptics->SetApplicationFocus(focused);
    }
}

void VibrationModule::GenerateVibrationTable() {
    for (const VibrationPreset& preset : _config->vibrationPresets) {
        // The table holds copies, so cooldown times are written here and not into the
        // configuration.
        hapticTable.emplace(preset.vibrationID, preset);  // the first of an id wins
    }
}

const VibrationPreset* VibrationModule::FindPreset(const std::string& id) const {
    auto found = hapticTable.find(id);
    return found == hapticTable.end() ? nullptr : &found->second;
}

void VibrationModule::OnVibrationSettingsChanged() {
    // Turning the setting off leaves running beat routines alive, but their remaining beats are
    // silent because PlayVibration checks the setting again.
    _save->vibrationOn = !_save->vibrationOn;
}

void VibrationModule::OnPlayVibration(const VibrationEvents::PlayVibrationData& data) {
    if (!_save->vibrationOn) {
        return;
    }
    // A count of zero or less means a single vibration with the event's cooldown; a positive count
    // uses the beat delay and ignores the cooldown.
    if (data.beatCount <= 0) {
        PlayVibration(data.id, data.cooldown);
    } else {
        PlayVibrationBeat(data.id, data.beatCount, data.delayBetweenBeats);
    }
}

void VibrationModule::PlayVibration(const std::string& id, float cooldown) {
    if (!_save->vibrationOn) {
        return;
    }
    auto found = hapticTable.find(id);
    if (found == hapticTable.end()) {
        return;  // no pattern for an id without a preset
    }
    VibrationPreset& preset = found->second;
    const float now = Now();
    // The cooldown is kept per id. Played at 10.0 with a cooldown of 0.5, an id is refused at 10.2
    // and plays again from 10.5; a refused call does not extend the wait.
    if (now >= preset.readyTime) {
        _haptics->PlayPreset(preset.presetType);
        preset.readyTime = now + cooldown;
    }
}

void VibrationModule::PlayVibrationBeat(const std::string& id, int beatCount,
                                        float delayBetweenBeat) {
    if (_save->vibrationOn) {
        StartCoroutine(PlayVibrationRoutine(id, delayBetweenBeat, beatCount));
    }
}

// The id is taken by value because the coroutine outlives the call that started it.
eng::Task<void> VibrationModule::PlayVibrationRoutine(std::string id, float delayBetweenBeat,
                                                      int beatCount) {
    if (!_save->vibrationOn) {
        co_return;
    }
    for (int beat = 0; beat < beatCount; ++beat) {
        // Zero cooldown keeps one beat from blocking the next, though a cooldown left by an
        // earlier play can still silence beats. Three beats with a delay of 0.2 start at about 0,
        // 0.2 and 0.4 seconds.
        PlayVibration(id, 0);
        co_await eng::WaitForSeconds(delayBetweenBeat);
    }
}

void VibrationModule::StopAllVibration() {
    if (!_save->vibrationOn) {
        return;
    }
    _haptics->Stop();
    for (auto& [id, preset] : hapticTable) {
        // Clearing the cooldowns lets the next request for an id play without waiting out the one
        // that was stopped.
        preset.readyTime = 0.0f;
    }
    // Ends the beat routines too, which would otherwise start the haptics again at their next
    // beat.
    StopAllCoroutines();
}

}  // namespace kyv
