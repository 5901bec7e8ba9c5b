#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

namespace eng::test {

// A deployment's settings file for the game under test. While the object lives the user's
// configuration folder (XDG_CONFIG_HOME) is a fresh folder of its own, and it is set back to
// what it was when the object goes; Write puts the file where the game reads it.
class DeploymentSettings {
  public:
    DeploymentSettings() {
        if (const char* previous = std::getenv(kVariable)) {
            previous_ = previous;
        }
        setenv(kVariable, folder_.Path().c_str(), 1);
    }
    ~DeploymentSettings() {
        if (previous_) {
            setenv(kVariable, previous_->c_str(), 1);
        } else {
            unsetenv(kVariable);
        }
    }
    DeploymentSettings(const DeploymentSettings&) = delete;
    DeploymentSettings& operator=(const DeploymentSettings&) = delete;

    // Writes `json` as the game's settings file, in place of any written before.
    void Write(const std::string& json) const {
        std::filesystem::create_directories(folder_.Path() / "mergejar");
        WriteBytes(folder_.Path() / "mergejar" / "settings.json", json);
    }

  private:
    static constexpr const char* kVariable = "XDG_CONFIG_HOME";

    TempFolder folder_{"mj-config"};
    std::optional<std::string> previous_;
};

}  // namespace eng::test
