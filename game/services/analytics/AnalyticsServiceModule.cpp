/*
 * Turns game events into service calls behind a chain of gates. PushEvent checks the off switch,
 * SDK readiness, the ignored list and the once-only record, in that order, and only then builds
 * the parameters and logs. Events and user properties that come before readiness wait in two
 * separate caches. PushCachedEvents sends their entries back through the same public methods, so
 * the remaining gates apply at flush time. The id requests pass none of these gates and need only
 * a service and a callback.
 */
#include "game/services/analytics/AnalyticsServiceModule.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/log/Log.h"

namespace KYV {
namespace {

// The service's standard value and currency parameters.
constexpr const char* kValueParam = "value";
constexpr const char* kCurrencyParam = "currency";

}  // namespace

AnalyticsServiceModule::AnalyticsServiceModule(std::shared_ptr<ISetUpSdkService> sdk,
                                               std::shared_ptr<IAnalyticsService> service,
                                               std::vector<std::string> ignoredEvents,
                                               eng::MainThreadDispatcher& mainThread)
    : m_AnalyticsSdk(std::move(sdk)),
      service_(std::move(service)),
      m_ListIgnoredEvent(std::move(ignoredEvents)),
      mainThread_(mainThread) {}

void AnalyticsServiceModule::RequestPseudoId(std::function<void(const std::string&)> onDone) {
    if (!service_ || !onDone) {
        return;
    }
    // The answer may come on the service's own thread: it goes on on the main thread.
    eng::MainThreadDispatcher& mainThread = mainThread_;
    // The callback holds the dispatcher and not this module, so a late answer does not touch the
    // module, but the dispatcher must outlive the request.
    service_->RequestAppInstanceId(
        [&mainThread, onDone = std::move(onDone)](std::optional<std::string> id) {
            if (id) {
                mainThread.Post([onDone, id = std::move(*id)] { onDone(id); });
            }
        });
}

void AnalyticsServiceModule::RequestSessionId(std::function<void(std::int64_t)> onDone) {
    if (!service_ || !onDone) {
        return;
    }
    eng::MainThreadDispatcher& mainThread = mainThread_;
    service_->RequestSessionId(
        [&mainThread, onDone = std::move(onDone)](std::optional<std::int64_t> id) {
            if (id) {
                mainThread.Post([onDone, id = *id] { onDone(id); });
            }
        });
}

// Different names can meet here: "ad-show" and "ad show" both go out as "ad_show". The ignored
// list and the once-only record work on the name as it was before this change.
std::string AnalyticsServiceModule::ServiceEventName(const std::string& eventName) {
    std::string name = eventName;
    std::replace(name.begin(), name.end(), ' ', '_');
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

std::vector<AnalyticsServiceParam> AnalyticsServiceModule::ServiceParams(
    float value, const AnalyticParams* param) {
    double sent = value;
    if (param != nullptr) {
        const auto level = param->find("level");
        if (level != param->end()) {
            // Only an int "level" takes the place of the value; one held as a float or a text
            // leaves it alone. With value 1 and level 12, "value" goes out as 12.0, and "level"
            // still follows as its own parameter, 12.
            if (const int* number = std::get_if<int>(&level->second)) {
                sent = static_cast<float>(*number);
            }
        }
    }
    std::vector<AnalyticsServiceParam> params;
    params.reserve(2 + (param != nullptr ? param->size() : 0));
    params.push_back({kValueParam, sent});
    params.push_back({kCurrencyParam, std::string("USD")});
    if (param == nullptr) {
        return params;
    }
    for (const auto& [name, entry] : *param) {
        // The init-capture gives the structured binding a name that a lambda may capture, which
        // C++17 does not allow directly.
        std::visit(
            [&params, &key = name](const auto& item) {
                using T = std::decay_t<decltype(item)>;
                // The branch is picked at compile time for the type held, and float and double
                // share the last one. For example, true, 3 and 1.5f become the integers 1 and 3
                // and the double 1.5.
                if constexpr (std::is_same_v<T, bool>) {
                    params.push_back({key, std::int64_t{item ? 1 : 0}});
                } else if constexpr (std::is_same_v<T, int>) {
                    params.push_back({key, std::int64_t{item}});
                } else if constexpr (std::is_same_v<T, std::string>) {
                    params.push_back({key, item});
                } else {
                    params.push_back({key, static_cast<double>(item)});
                }
            },
            entry);
    }
    return params;
}

void AnalyticsServiceModule::Cache(const std::string& eventName, float value,
                                   const AnalyticParams* param) {
    m_ListCachedEvents.Add(eventName, value, param);
}

void AnalyticsServiceModule::PushEvent(const std::string& eventName, float value,
                                       const AnalyticParams* param) {
    if (isDisable_) {
        return;
    }
    // This has to come before the once-only check, which records the event as sent. A waiting
    // event is recorded only when a flush pushes it, so one that falls out of the full cache is
    // not marked as sent.
    if (!IsAnalyticsReady()) {
        eng::Log::Info("Analytics service not ready, cached: " + eventName);
        Cache(eventName, value, param);
        return;
    }
    if (std::find(m_ListIgnoredEvent.begin(), m_ListIgnoredEvent.end(), eventName) !=
        m_ListIgnoredEvent.end()) {
        return;
    }
    // The check records as well as tests, so it comes after the other gates: an ignored name never
    // enters the record through this method.
    if (CheckPushedUniqueEvent(eventName, AnalyticDataParamType::Analytics)) {
        return;
    }
    std::vector<AnalyticsServiceParam> params = ServiceParams(value, param);
    eng::Log::InfoF("Analytics service push {0}: {1}", eventName, value);
    if (service_) {
        service_->LogEvent(ServiceEventName(eventName), std::move(params));
    }
}

void AnalyticsServiceModule::SetUserProperty(const std::string& name, const std::string& property) {
    if (isDisable_) {
        return;
    }
    if (!IsAnalyticsReady()) {
        // Keyed by name, so only the last value set before readiness is sent: setting a property
        // to "3" and then "4" sends just "4".
        m_CacheSetProperty[name] = property;
        return;
    }
    if (service_) {
        service_->SetUserProperty(name, property);
    }
}

void AnalyticsServiceModule::PushCachedEvents() {
    // Until the SDK is ready a flush would only put every entry back: the cache stays.
    if (isDisable_ || !IsAnalyticsReady()) {
        return;
    }
    if (!m_ListCachedEvents.empty()) {
        eng::Log::InfoF("Analytics service cached events: {}", m_ListCachedEvents.size());
        for (const AnalyticEventData& event : m_ListCachedEvents.TakeAll()) {
            // Each entry meets the ignored list and the once-only rule here, so two waiting copies
            // of a once-only event lead to one send.
            PushEvent(event.eventName, event.value, &event.param);
        }
    }
    if (!m_CacheSetProperty.empty()) {
        eng::Log::InfoF("Analytics service cached properties: {}", m_CacheSetProperty.size());
        std::map<std::string, std::string> cached;
        // The swap empties the member before the loop. Should SetUserProperty cache again, it
        // writes to the member and not to the map being walked.
        cached.swap(m_CacheSetProperty);
        for (const auto& [name, property] : cached) {
            SetUserProperty(name, property);
        }
    }
}

}  // namespace KYV
