#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/RotatingLineWriter.h"
#include "game/services/analytics/AnalyticsServices.h"

namespace KYV {

// The analytics service of a desktop build: each event becomes one JSON object on a line
// of "analytics.jsonl" in the data folder, {"name", "params" (in the order sent), "time"
// (local time of the push)}; a user property becomes {"user_property", "value", "time"}.
// The lines are made and written on a worker thread; the file is rotated by size with a
// few older files kept. The installation's id is a random one kept in
// "analytics-instance-id" beside the file, so it stays the same across launches; the
// session's id is the Unix second at which the service was made, once per launch.
class DesktopAnalyticsService : public IAnalyticsService {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kInstanceIdFileName = "analytics-instance-id";

    explicit DesktopAnalyticsService(const std::filesystem::path& folder,
                                     eng::RotatingLineWriter::Options options = {4 * 1024 * 1024, 3,
                                                                                 10000});

    void LogEvent(const std::string& eventName, std::vector<AnalyticsServiceParam> params) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;
    // Both answer before they return; the instance id is none when it cannot be kept.
    void RequestAppInstanceId(std::function<void(std::optional<std::string>)> done) override;
    void RequestSessionId(std::function<void(std::optional<std::int64_t>)> done) override;
    // Blocks until every line handed over is in the file.
    void Flush() { writer_->Flush(); }
    const std::filesystem::path& Path() const { return writer_->Path(); }
    // Lines let go because the disk could not keep up.
    std::size_t DroppedLines() const { return writer_->DroppedLines(); }

    // "YYYY-MM-DDTHH:MM:SS.mmm" of local-clock ticks.
    static std::string LocalTimeText(std::int64_t localTicks);

  private:
    std::filesystem::path folder_;
    std::int64_t sessionId_;
    std::unique_ptr<eng::RotatingLineWriter> writer_;
};

}  // namespace KYV
