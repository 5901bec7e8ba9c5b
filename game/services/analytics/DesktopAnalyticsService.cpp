/*
 * Writes events and user properties as lines of JSON through a background writer. The calling
 * thread only packs the data and the current ticks into a closure, and the text is made when the
 * writer runs it, so the time is that of the push and not of the write. The closures own copies of
 * their data and use no member of the service. The id requests are answered at once, on the
 * caller's thread.
 */
#include "game/services/analytics/DesktopAnalyticsService.h"

#include <fmt/format.h>

#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Clock.h"
#include "engine/store/KeptIdentifier.h"
#include "game/core/json/Json.h"

namespace KYV {

// The session id drops the milliseconds: 1700000000999 gives 1700000000.
DesktopAnalyticsService::DesktopAnalyticsService(const std::filesystem::path& folder,
                                                 eng::RotatingLineWriter::Options options)
    : folder_(folder),
      sessionId_(eng::Clock::UnixMilliseconds() / 1000),
      writer_(std::make_unique<eng::RotatingLineWriter>(folder / kFileName, options)) {}

void DesktopAnalyticsService::RequestAppInstanceId(
    std::function<void(std::optional<std::string>)> done) {
    std::optional<std::string> id = eng::KeptRandomIdentifier(folder_ / kInstanceIdFileName);
    if (done) {
        done(std::move(id));
    }
}

void DesktopAnalyticsService::RequestSessionId(
    std::function<void(std::optional<std::int64_t>)> done) {
    if (done) {
        done(sessionId_);
    }
}

std::string DesktopAnalyticsService::LocalTimeText(std::int64_t localTicks) {
    const eng::CivilDateTime at = eng::TicksToCivil(localTicks);
    // Dividing the fraction by 10000 leaves whole milliseconds, cut and not rounded: 1234567
    // prints as ".123".
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}", at.year, at.month, at.day,
                       at.hour, at.minute, at.second, at.fraction / 10000);
}

void DesktopAnalyticsService::LogEvent(const std::string& eventName,
                                       std::vector<AnalyticsServiceParam> params) {
    // The frame only hands the event over: the text is made on the writer's thread.
    writer_->Append(
        [name = eventName, params = std::move(params), ticks = eng::Clock::NowTicks()]() {
            kyv::json::Json values = kyv::json::Json::object();
            for (const AnalyticsServiceParam& param : params) {
                // Each value keeps its own JSON type. Assigning by key means that a later
                // parameter with the same name replaces the earlier one.
                std::visit([&values, &param](const auto& value) { values[param.name] = value; },
                           param.value);
            }
            kyv::json::Json line = kyv::json::Json::object();
            line["name"] = name;
            line["params"] = std::move(values);
            line["time"] = LocalTimeText(ticks);
            return line.dump();
        });
}

void DesktopAnalyticsService::SetUserProperty(const std::string& name,
                                              const std::string& property) {
    // The name and property are captured by copy, because the caller's strings may be gone by the
    // time the writer makes the line.
    writer_->Append([name, property, ticks = eng::Clock::NowTicks()]() {
        kyv::json::Json line = kyv::json::Json::object();
        line["user_property"] = name;
        line["value"] = property;
        line["time"] = LocalTimeText(ticks);
        return line.dump();
    });
}

}  // namespace KYV
