#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace eng::test {

// The user that a test running as root drops to, so that file permissions hold for it.
inline constexpr unsigned kUnprivilegedId = 65534;

// Runs `body` in a forked child that file permissions apply to: a test running as root
// (which ignores permissions) has its child take the unprivileged user and group first;
// any other user runs it as itself. Expectations that fail in the child fail the result,
// which also says how the child ended. The child never returns to the test's caller.
::testing::AssertionResult RunWhereFilePermissionsHold(const std::function<void()>& body);

// Sets the folder (and its parents up to the system's temporary folder) so that the
// child's user can reach it: root's temporary folders are open to their owner only.
void LetTheChildReach(const std::filesystem::path& folder);

}  // namespace eng::test
