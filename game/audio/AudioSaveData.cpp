/*
 * Converts the audio and vibration settings to and from JSON text and gives fresh records their
 * defaults. Init acts only while isInit is false, so calling it after a load keeps the player's
 * stored choices.
 */
#include "game/audio/AudioSaveData.h"

#include <optional>

#include "game/core/json/JsonText.h"

namespace kyv {

std::string AudioSaveData::GetValue() const {
    return json::ToJsonText(*this);
}

void AudioSaveData::Init() {
    if (!isInit) {
        isInit = true;
        musicOn = true;
        soundOn = true;
    }
}

void AudioSaveData::SetValue(const std::string& json) {
    // Parsing goes into a separate record, so a failed parse leaves every current field untouched.
    if (std::optional<AudioSaveData> read = json::FromJsonText<AudioSaveData>(json)) {
        isInit = read->isInit;
        musicOn = read->musicOn;
        soundOn = read->soundOn;
    }
}

std::string VibrationSaveData::GetValue() const {
    return json::ToJsonText(*this);
}

void VibrationSaveData::Init() {
    if (!isInit) {
        isInit = true;
        vibrationOn = false;
    }
}

void VibrationSaveData::SetValue(const std::string& json) {
    if (std::optional<VibrationSaveData> read = json::FromJsonText<VibrationSaveData>(json)) {
        isInit = read->isInit;
        vibrationOn = read->vibrationOn;
    }
}

}  // namespace kyv
