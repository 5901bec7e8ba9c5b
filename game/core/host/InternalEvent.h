#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace KYV {

// The game's own event record for the events endpoint. It keeps one shared body; Push
// fills it and prepares the post of the body (the request is prepared, not sent).
class InternalEvent {
  public:
    InternalEvent() = delete;

    struct Param {
        std::string key;
        std::any value;
    };

    // Where the computed fields of the body come from, and the endpoint's host. Set once at
    // start-up; every source may be left empty.
    struct Context {
        std::function<std::string()> appId;
        std::function<std::string()> appVersion;
        // The analytics pseudo identifier of the services record.
        std::function<std::string()> userId;
        // Scheme and host of the events endpoint (a setting), without the path.
        std::string endpointHost;
    };

    struct EventBody {
        std::string eventName;
        std::vector<Param> eventParameters;
        std::string sessionId;  // never filled

        // Read when asked.
        std::string appId() const;
        // The current UTC time in Unix milliseconds.
        std::int64_t timestamp() const;
        std::string userId() const;
        std::string appVersion() const;

        // The body as JSON: the stored fields, then the computed ones.
        std::string ToJson() const;
    };

    // A prepared POST of the body as JSON, with no extra headers.
    struct PreparedPost {
        std::string url;
        std::string body;
    };

    static constexpr const char* kEventsPath = "/api/events";

    static void SetContext(Context context);
    static EventBody& Body();
    // An empty body and an empty context, as in a fresh process (the process-state reset;
    // the scene assembly sets the context again).
    static void Reset();

    // Sets the event name and replaces the parameters (none when `eventParams` is null),
    // keeping their order; returns the post of the body, which is not sent.
    static PreparedPost Push(std::string eventName,
                             const std::vector<std::pair<std::string, std::any>>* eventParams);
    static PreparedPost PreparePost();
};

}  // namespace KYV
