/*
 * Maps a settings text to a consent state and reports it to the subscriber inside Start. The
 * subscriber is kept before the setting is read, so it stays registered even when the setting asks
 * for silence.
 */
#include "game/services/placeholders/LocalConsentDialogSdk.h"

#include "engine/log/Log.h"
#include "game/core/config/Settings.h"

namespace KYV {

bool LocalConsentDialogSdk::StateOf(const std::string& text, ConsentDialogState& state) {
    if (text == "silent") {
        // The state argument is left untouched here, so callers must test the result before
        // relying on it.
        return false;
    }
    if (text == "applies") {
        state = ConsentDialogState::Applies;
    } else if (text == "unknown") {
        state = ConsentDialogState::Unknown;
    } else {
        // Unrecognised text is logged but still yields a state, so a mistyped setting leads to a
        // report and not to silence. Matching is exact: "Applies" with a capital ends up here.
        if (text != "does not apply") {
            eng::Log::Error("consentDialogState \"" + text +
                            "\" is none of applies, unknown, silent, does not apply: "
                            "consent does not apply");
        }
        state = ConsentDialogState::DoesNotApply;
    }
    return true;
}

void LocalConsentDialogSdk::Start(const std::string& /*sdkKey*/,
                                  std::function<void(ConsentDialogState)> onInitialised) {
    subscriber_ = std::move(onInitialised);
    ConsentDialogState state = ConsentDialogState::DoesNotApply;
    if (!StateOf(kyv::Settings::GetString(SETTING, "does not apply"), state)) {
        return;
    }
    // Taken before it runs: the subscriber may unsubscribe.
    std::function<void(ConsentDialogState)> subscriber = subscriber_;
    if (subscriber) {
        subscriber(state);
    }
}

}  // namespace KYV
