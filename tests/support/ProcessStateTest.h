#pragma once

#include <gtest/gtest.h>

namespace kyv::test {

// The base fixture of tests that touch process-wide registries (the event bus, the
// shared-object, controller, module and configuration registries, the controller host, the
// singletons), the engine clock or the screen size: each test starts and ends on a fresh
// process state, so tests pass in any order and repeated.
class ProcessStateTest : public ::testing::Test {
  public:
    // kyv::ResetProcessState(), a fresh engine clock and the headless screen size.
    static void ResetAll();

  protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace kyv::test
