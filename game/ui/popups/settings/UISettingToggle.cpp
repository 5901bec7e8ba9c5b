/*
 * Runs the on/off switches of the settings without letting them write a setting themselves. A
 * click raises the event that EventOf maps to the toggle's type, and Refresh then reads the result
 * back through IsSettingOn. ForceInitAwake subscribes Refresh to the events, while InitStart hooks
 * up the button and draws the first state.
 */
#include "game/ui/popups/settings/UISettingToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioModule.h"
#include "game/audio/VibrationModule.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/VibrationEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace kyv {
namespace {

const char* EventOf(SettingsToggleType type) {
    switch (type) {
        case SettingsToggleType::Music:
            return EventList::Audio::TOGGLE_MUSIC_SETTINGS;
        case SettingsToggleType::Sound:
            return EventList::Audio::TOGGLE_SOUND_SETTINGS;
        case SettingsToggleType::Vibration:
            return EventList::Vibration::TOGGLE_VIBRATION_SETTINGS;
        case SettingsToggleType::Hint:
            return EventList::GamePlay::TOGGLE_HINT_SETTINGS;
    }
    // Reached only by a number outside the enum, such as 7 cast to the type. Refresh and
    // OnClickToggle test for this null and do nothing.
    return nullptr;
}

}  // namespace

bool UISettingToggle::IsSettingOn(SettingsToggleType type) {
    switch (type) {
        case SettingsToggleType::Music:
        case SettingsToggleType::Sound: {
            auto* audio = ModuleProvider::Get<AudioModule>();
            // A missing module or save record reads as off, so the toggle shows its off mark.
            if (audio == nullptr || !audio->Save()) {
                return false;
            }
            return type == SettingsToggleType::Music ? audio->Save()->musicOn
                                                     : audio->Save()->soundOn;
        }
        case SettingsToggleType::Vibration: {
            auto* vibration = ModuleProvider::Get<VibrationModule>();
            return vibration != nullptr && vibration->Save() && vibration->Save()->vibrationOn;
        }
        case SettingsToggleType::Hint: {
            auto player = Pool::Get<PlayerSecret>();
            return player && player->hintHandOn;
        }
    }
    return false;
}

void UISettingToggle::ForceInitAwake(const std::any& /*data*/) {
    // A second call would register Refresh again for the same events.
    if (subscribed_) {
        return;
    }
    subscribed_ = true;
    // Owned by this component: the bus drops them when it is destroyed.
    for (SettingsToggleType type : {SettingsToggleType::Music, SettingsToggleType::Sound,
                                    SettingsToggleType::Vibration, SettingsToggleType::Hint}) {
        // The subscription does not depend on toggleType, so it holds whichever type the toggle
        // has; the price is a spare refresh when another setting changes.
        EventDispatcher::RegisterListener(this, EventOf(type), {this, &UISettingToggle::Refresh});
    }
}

void UISettingToggle::InitStart() {
    BaseUIBehaviour::SetBtnListener(button.Get(), [this] { OnClickToggle(); });
    Refresh();
}

void UISettingToggle::Refresh() {
    const char* event = EventOf(toggleType);
    // An unknown type keeps its present look; without this check IsSettingOn's false would switch
    // the off mark on.
    if (event == nullptr) {
        return;
    }
    if (eng::GameObject* off = toggleOff.Get()) {
        off->SetActive(!IsSettingOn(toggleType));
    }
}

void UISettingToggle::OnClickToggle() {
    const char* event = EventOf(toggleType);
    if (event == nullptr) {
        return;
    }
    EventDispatcher::RaiseEvent(this, event);
    // Covers a toggle that ForceInitAwake has not subscribed yet, which its own event would not
    // refresh.
    Refresh();
}

}  // namespace kyv
