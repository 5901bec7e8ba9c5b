/*
 * Reports the events that have an attribution token and keeps the service's third-party sharing in
 * step with the player's consent. InitAttribution starts the service and then applies the consent
 * it was given; after that, ApplyConsent compares each new outcome with the current sharing state
 * and acts only on a change. PushEvent checks the off switch, the token map and the once-only
 * record in that order before it builds and tracks the event.
 */
#include "game/services/analytics/AttributionAnalyticModule.h"

#include <algorithm>
#include <variant>

#include "engine/log/Log.h"
#include "game/persistence/services/IDataService.h"
#include "game/services/hub/RedactedId.h"

namespace KYV {

void AttributionAnalyticModule::InitAttribution(const std::string& androidID,
                                                const std::string& iosID, IDataService& preferences,
                                                const ConsentOutcome& consent) {
    // A desktop build counts as Android, the platform the game ships first.
    (void)iosID;
    const std::string& token = androidID;
    appId_ = token;
    // The app token is a key of the service: only its fingerprint reaches the log.
    eng::Log::Warning("Attribution app token: " +
                      (token.empty() ? std::string("null") : RedactedId(token)));
    AttributionSettings settings;
    settings.appToken = token;
    settings.sandbox = preferences.GetInt(SAND_BOX_KEY, 0) == 1;
    if (service_) {
        service_->Start(settings);
    }
    // From here on ApplyConsent takes effect; before this it returns early and leaves the choice
    // to the consent passed in here.
    started_ = true;
    if (consent.thirdPartySharing) {
        EnableThirdPartySharing();
    }
    if (service_) {
        eng::Log::Warning("Attribution SDK version: " + service_->SdkVersion());
    }
}

void AttributionAnalyticModule::EnableThirdPartySharing() {
    if (service_) {
        service_->EnableThirdPartySharing();
    }
    // The flag is what ApplyConsent compares against, so it must change with each switch, or a
    // later outcome would be skipped or sent twice.
    sharing_ = true;
    eng::Log::Info("Attribution third-party sharing enabled");
}

void AttributionAnalyticModule::DisableThirdPartySharing() {
    if (service_) {
        service_->DisableThirdPartySharing();
    }
    sharing_ = false;
    eng::Log::Info("Attribution third-party sharing disabled");
}

void AttributionAnalyticModule::ApplyConsent(const ConsentOutcome& outcome) {
    // Before the service starts there is nothing to switch: the start itself reads the
    // consent.
    if (!started_ || outcome.thirdPartySharing == sharing_) {
        return;
    }
    if (outcome.thirdPartySharing) {
        EnableThirdPartySharing();
    } else {
        DisableThirdPartySharing();
    }
}

void AttributionAnalyticModule::PushEvent(const std::string& eventName, float value,
                                          const AnalyticParams* param) {
    if (isDisable_) {
        return;
    }
    // The token is looked up before the once-only check, so an event without one is not recorded
    // as sent by this kind of back-end.
    const auto token = DictEvent.find(eventName);
    if (token == DictEvent.end()) {
        return;
    }
    if (CheckPushedUniqueEvent(eventName, AnalyticDataParamType::Attribution)) {
        return;
    }
    AttributionTrack track;
    track.eventToken = token->second;
    if (param != nullptr) {
        const auto code = param->find("currencyCode");
        if (code != param->end()) {
            // A "currencyCode" that is not a text is passed over, and the track keeps its default
            // "USD".
            if (const auto* text = std::get_if<std::string>(&code->second)) {
                track.currency = *text;
            }
        }
    }
    std::string line = "Attribution push " + eventName + " | Token:" + track.eventToken;
    // Only names on the revenue list carry money. A listed event with value 2.5 and currency "EUR"
    // tracks revenue 2.5 and adds "__Rev:2.5 | Currency:EUR" to the log line; for other names the
    // value is not sent.
    if (std::find(m_ListEventRev.begin(), m_ListEventRev.end(), eventName) !=
        m_ListEventRev.end()) {
        track.hasRevenue = true;
        track.revenue = value;
        line += fmt::format("__Rev:{0} | Currency:{1}", value, track.currency);
    }
    if (service_) {
        service_->TrackEvent(track);
    }
    eng::Log::Info(line);
}

}  // namespace KYV
