#pragma once

#include "engine/core/Clock.h"

namespace eng::test {

// The local moment at which every test starts: the engine clock stands still there until
// the test moves it (Clock::Advance...) or, for the few tests about real time, unfreezes it.
// The time zone is the one the test launcher sets (Central European time).
inline constexpr CivilDateTime kTestStartLocal{2025, 3, 1, 9, 0, 0, 0};

inline void FreezeTestClock() {
    Clock::FreezeLocal(kTestStartLocal);
}

}  // namespace eng::test
