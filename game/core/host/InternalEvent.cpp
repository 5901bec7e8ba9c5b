/*
 * Builds the JSON post for a game event out of one process-wide body and one process-wide context.
 * Push overwrites the body's name and parameters, then PreparePost joins the context's host with
 * the events path and serialises the body. The computed fields are fetched from the context's
 * callbacks and the clock at that moment, so the context has to be set before the first Push for
 * them to be filled.
 */
#include "game/core/host/InternalEvent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"

namespace KYV {
namespace {

InternalEvent::Context& CurrentContext() {
    static InternalEvent::Context context;
    return context;
}

// An unset source yields an empty string, since calling an empty std::function would throw.
std::string Read(const std::function<std::string()>& source) {
    return source ? source() : std::string();
}

// Parameter values of the kinds events carry; anything else is written as null.
nlohmann::ordered_json ValueToJson(const std::any& value) {
    // any_cast by pointer matches the exact stored type and converts nothing: an int 5 is found by
    // the int test, while an unsigned 5 matches no test and ends as null.
    if (const auto* v = std::any_cast<bool>(&value)) {
        return *v;
    }
    if (const auto* v = std::any_cast<int>(&value)) {
        return *v;
    }
    if (const auto* v = std::any_cast<std::int64_t>(&value)) {
        return *v;
    }
    if (const auto* v = std::any_cast<float>(&value)) {
        return *v;
    }
    if (const auto* v = std::any_cast<double>(&value)) {
        return *v;
    }
    if (const auto* v = std::any_cast<std::string>(&value)) {
        return *v;
    }
    // A string literal put into std::any is held as const char*, not std::string, so it needs its
    // own test.
    if (const auto* v = std::any_cast<const char*>(&value)) {
        return *v == nullptr ? nlohmann::ordered_json() : nlohmann::ordered_json(*v);
    }
    return nullptr;
}

}  // namespace

std::string InternalEvent::EventBody::appId() const {
    return Read(CurrentContext().appId);
}

std::int64_t InternalEvent::EventBody::timestamp() const {
    return eng::Clock::UnixMilliseconds();
}

std::string InternalEvent::EventBody::userId() const {
    return Read(CurrentContext().userId);
}

std::string InternalEvent::EventBody::appVersion() const {
    return Read(CurrentContext().appVersion);
}

std::string InternalEvent::EventBody::ToJson() const {
    // The ordered JSON type keeps insertion order, so the order of these assignments is the order
    // in the output.
    nlohmann::ordered_json json;
    json["eventName"] = eventName;
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const Param& param : eventParameters) {
        nlohmann::ordered_json entry;
        entry["key"] = param.key;
        entry["value"] = ValueToJson(param.value);
        params.push_back(std::move(entry));
    }
    json["eventParameters"] = std::move(params);
    json["sessionId"] = sessionId;
    json["appId"] = appId();
    json["timestamp"] = timestamp();
    json["userId"] = userId();
    json["appVersion"] = appVersion();
    return json.dump();
}

void InternalEvent::SetContext(Context context) {
    CurrentContext() = std::move(context);
}

InternalEvent::EventBody& InternalEvent::Body() {
    static EventBody body;
    return body;
}

void InternalEvent::Reset() {
    // Assigning a new body also clears sessionId, which Push leaves untouched.
    Body() = EventBody{};
    CurrentContext() = Context{};
}

InternalEvent::PreparedPost InternalEvent::Push(
    std::string eventName, const std::vector<std::pair<std::string, std::any>>* eventParams) {
    EventBody& body = Body();
    body.eventName = std::move(eventName);
    // The body is shared between calls, so the previous event's parameters must go even when
    // eventParams is null.
    body.eventParameters.clear();
    if (eventParams != nullptr) {
        for (const auto& [key, value] : *eventParams) {
            body.eventParameters.push_back({key, value});
        }
    }
    return PreparePost();
}

InternalEvent::PreparedPost InternalEvent::PreparePost() {
    return {CurrentContext().endpointHost + kEventsPath, Body().ToJson()};
}

}  // namespace KYV
