/*
 * Gives the time tests a headless application, a time module and small subscribers that record
 * what they are told. Subscribers register by raising events, with delegates bound to their own
 * address, so they must stay in place while registered. The application is made on first use and
 * the module by Create; after that, frames drive the ticks. The clock, the time zone and the
 * module data source are process-wide: they are set before the test body runs, and the destructor
 * releases the clock and puts the zone back.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/modules/BaseModuleConfig.h"
#include "game/core/modules/ModuleDataSource.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/time/TimeModule.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {

using TimeEvents = EventList::Time;
using Duration = TimeSpan;

inline TimeSpan seconds(std::int64_t count) {
    return TimeSpan(0, 0, count);
}
inline TimeSpan minutes(std::int64_t count) {
    return TimeSpan(0, count, 0);
}
// Converted by hand because the constructor with one argument takes ticks.
inline TimeSpan milliseconds(std::int64_t count) {
    return TimeSpan(count * eng::kTicksPerMillisecond);
}

// What one countdown callback was told.
struct Report {
    Duration remaining;
    bool finished;
    // Lets whole lists of reports be compared with EXPECT_EQ; the time must match exactly.
    bool operator==(const Report&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup, so a failed comparison prints
// seconds instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const Report& report) {
    return out << report.remaining.TotalSeconds() << "s" << (report.finished ? " finished" : "");
}

// An owner of a countdown: records what it is told and can act from inside its callback.
class CountdownOwner {
  public:
    std::vector<Report> reports;
    std::function<void(Duration, bool)> onReport;

    // Delegates made here for the same owner compare equal, which is how a later Register or
    // Unregister finds the entry made before.
    TimeModule::CountdownCallback Callback() { return {this, &CountdownOwner::OnCountdown}; }
    void Register(Duration remaining) {
        EventDispatcher::RaiseEvent(TimeEvents::REGISTER_UPDATE_COUNTDOWN,
                                    TimeEvents::RegisterUpdateCountdownData(Callback(), remaining));
    }
    void Unregister() {
        EventDispatcher::RaiseEvent(TimeEvents::UNREGISTER_UPDATE_COUNTDOWN,
                                    TimeEvents::UnregisterUpdateCountdownData(Callback()));
    }

  private:
    void OnCountdown(Duration remaining, bool finished) {
        // Stored before the hook runs, so the hook sees the present report in the list, and a tick
        // started from inside it adds its own reports behind.
        reports.push_back({remaining, finished});
        if (onReport) {
            onReport(remaining, finished);
        }
    }
};

// A per-second or day subscriber that counts its calls.
class Counter {
  public:
    int calls = 0;
    // The frame number at each call, for checking the spacing of ticks and not just their count.
    std::vector<std::int64_t> frames;
    eng::Delegate<void()> Callback() { return {this, &Counter::Hit}; }

  private:
    void Hit() {
        ++calls;
        frames.push_back(eng::Time::frameCount());
    }
};

// A headless application with the time service made as the module provider makes it, on a
// frozen wall clock in a fixed time zone (Central European, with summer time).
class TimeModuleTest : public test::ProcessStateTest {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    TimeModuleTest() {
        if (const char* tz = std::getenv("TZ")) {
            // Copied into a string, because the pointer from getenv may not survive the setenv
            // below. If TZ was unset, the optional stays empty and the destructor unsets it again.
            savedTz_ = tz;
        }
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
        // Given as local time, so the zone has to be in force first.
        eng::Clock::FreezeLocal({2024, 5, 10, 12, 0, 0});
    }
    void SetUp() override {
        ProcessStateTest::SetUp();
        // The fixture keeps a share of this object, so StoreSave fills the same store that the
        // module loads from.
        ModuleDataSource::Set(dataSource_);
    }

    ~TimeModuleTest() override {
        // The application goes first, so its components are destroyed while the frozen clock and
        // the fixed zone are still in force.
        app_.reset();
        ResetAll();
        eng::Clock::Unfreeze();
        if (savedTz_) {
            ::setenv("TZ", savedTz_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

    // Stores a saved record for the module to load.
    void StoreSave(const std::string& json) { dataSource_->Store(TimeSaveData::kKey, json); }

    // Adds the component and initialises it but runs no frame, so a test can still register
    // subscribers before the module starts. The scene owns the module; the pointer kept here
    // dangles once its object is destroyed.
    TimeModule& Create() {
        eng::GameObject& object = app().scene().CreateGameObject("TimeModule");
        module_ = &object.AddComponent<TimeModule>();
        auto config = std::make_shared<BaseModuleConfig>();
        config->moduleName = TimeModule::kTypeName;
        module_->Init(config);
        return *module_;
    }

    eng::Application& app() {
        if (!app_) {
            app_ = std::make_unique<eng::Application>();
        }
        return *app_;
    }
    // Valid only after Create: the pointer is null until then.
    TimeModule& module() { return *module_; }

    void Frames(int count, float delta = kFrame) { app().RunFrames(count, delta); }
    // Runs frames of one second each, one tick apiece.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            // Three frames of a third of a second (the longest frame the loop lets count).
            Frames(3, 1.0f / 3.0f);
            // Three rounded thirds need not add up to a full second, so one more millisecond
            // carries the sum over it. The excess does not build up over many ticks, because the
            // module drops what lies beyond the second.
            Frames(1, 0.001f);
        }
    }

    void RegisterSec(Counter& counter) {
        EventDispatcher::RaiseEvent(TimeEvents::REGISTER_UPDATE_SEC,
                                    TimeEvents::RegisterUpdateSecData(counter.Callback()));
    }
    void UnregisterSec(Counter& counter) {
        EventDispatcher::RaiseEvent(TimeEvents::UNREGISTER_UPDATE_SEC,
                                    TimeEvents::UnregisterUpdateSecData(counter.Callback()));
    }
    void RegisterDay(Counter& counter) {
        EventDispatcher::RaiseEvent(TimeEvents::REGISTER_UPDATE_DAY,
                                    TimeEvents::RegisterUpdateDayData(counter.Callback()));
    }
    void UnregisterDay(Counter& counter) {
        EventDispatcher::RaiseEvent(TimeEvents::UNREGISTER_UPDATE_DAY,
                                    TimeEvents::UnregisterUpdateDayData(counter.Callback()));
    }

    std::shared_ptr<InMemoryModuleDataSource> dataSource_ =
        std::make_shared<InMemoryModuleDataSource>();

  private:
    std::optional<std::string> savedTz_;
    std::unique_ptr<eng::Application> app_;
    TimeModule* module_ = nullptr;
};

}  // namespace kyv::test
