#pragma once

#include <functional>
#include <string>

namespace eng {

// Opens an address with the platform's handler (the desktop's browser). The platform layer
// installs the handler when a window is made; without one (headless runs, tests) nothing is
// opened and the call reports false. Callers decide which addresses they pass.
bool OpenUrl(const std::string& address);

// Replaces the handler; an empty function removes it.
void SetUrlOpener(std::function<bool(const std::string&)> opener);

}  // namespace eng
