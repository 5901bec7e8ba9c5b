#pragma once

#include <filesystem>
#include <string>

namespace eng {

// Facts about the running application that game code reads: where its data lives, its
// identifier and version, and the device it runs on. Set once by the launcher.
class ApplicationInfo {
  public:
    // The folder of saved data and logs (the preference store lives here).
    static const std::filesystem::path& dataDirectory();
    static void SetDataDirectory(std::filesystem::path folder);
    static const std::string& identifier();
    // The name the player sees (window title, notification titles).
    static const std::string& productName();
    static const std::string& version();
    static void SetVersion(std::string version);
    // "Linux <release>" and the machine name, for support reports.
    static std::string operatingSystem();
    static std::string deviceModel();
    // Whether this is a development build (assertions on, NDEBUG not defined); release
    // builds are not.
    static bool IsDevelopmentBuild();
};

}  // namespace eng
