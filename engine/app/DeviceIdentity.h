#pragma once

#include <filesystem>
#include <string>

namespace eng {

// The device's unique identifier as the game's services see it: a random identifier made
// on first use and kept in a file of the data folder, so it stays the same across launches
// of this installation and says nothing about the machine itself (no hardware or system id
// is read). When the file cannot be written, the identifier lasts for this run only.
class DeviceIdentity {
  public:
    static constexpr const char* kFileName = "device-id";

    // The identifier kept under `dataFolder` (32 lower-case hexadecimal digits).
    static std::string UniqueIdentifier(const std::filesystem::path& dataFolder);
    // The identifier of the application's data folder.
    static std::string UniqueIdentifier();
};

}  // namespace eng
