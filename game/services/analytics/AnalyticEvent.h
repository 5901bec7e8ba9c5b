#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace KYV {

// One analytics event as the game hands it to the services hub: its name, a value and its
// parameters in the order they were added (the hub adds its common parameters).
struct AnalyticEvent {
    using Value = std::variant<int, float, double, bool, std::string>;

    std::string eventName;
    float value = 0.0f;
    std::vector<std::pair<std::string, Value>> parameters;

    AnalyticEvent() = default;
    explicit AnalyticEvent(std::string name) : eventName(std::move(name)) {}

    AnalyticEvent& Add(std::string key, Value parameter) {
        parameters.emplace_back(std::move(key), std::move(parameter));
        return *this;
    }
    // The parameter of that key, or nullptr.
    const Value* Find(const std::string& key) const {
        for (const auto& [name, parameter] : parameters) {
            if (name == key) {
                return &parameter;
            }
        }
        return nullptr;
    }
};

}  // namespace KYV
