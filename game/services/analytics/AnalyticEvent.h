#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/services/analytics/AnalyticParams.h"

namespace KYV {

// The base of the typed analytics events. The hub reads `Name`, then `GetValue`, then
// `GetParams` when the event is pushed, so parameters read the game's state at that moment.
// A derived class's `GetParams` starts from its base's and appends its own keys.
class AnalyticEvent {
  public:
    using Value = AnalyticValue;

    virtual ~AnalyticEvent() = default;
    virtual std::string Name() const { return "EVENT"; }
    virtual float GetValue() const { return 1.0f; }
    virtual AnalyticParams GetParams() const { return {}; }
};

// One event as pushed: its name, value and parameters, kept by a back-end that waits for
// its service and by whoever records what was pushed.
struct AnalyticEventData {
    std::string eventName;
    float value = 1.0f;
    AnalyticParams param;

    AnalyticEventData() = default;
    AnalyticEventData(std::string name, float eventValue, AnalyticParams params)
        : eventName(std::move(name)), value(eventValue), param(std::move(params)) {}
    // What a push of the event reads, in the push's order.
    static AnalyticEventData Of(const AnalyticEvent& event) {
        std::string name = event.Name();
        const float value = event.GetValue();
        return {std::move(name), value, event.GetParams()};
    }

    // The parameter of that key, or nullptr.
    const AnalyticValue* Find(const std::string& key) const {
        const auto found = param.find(key);
        return found == param.end() ? nullptr : &found->second;
    }
};

}  // namespace KYV
