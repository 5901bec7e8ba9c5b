/*
 * Returns process-wide state, frame time and screen to their starting values on both sides of a
 * test, through one shared routine.
 */
#include "tests/support/ProcessStateTest.h"

#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "game/core/process/ProcessState.h"

namespace kyv::test {

void ProcessStateTest::ResetAll() {
    kyv::ResetProcessState();
    eng::Time::Reset();
    eng::Screen::Reset();
}

void ProcessStateTest::SetUp() {
    ResetAll();
}

void ProcessStateTest::TearDown() {
    ResetAll();
}

}  // namespace kyv::test
