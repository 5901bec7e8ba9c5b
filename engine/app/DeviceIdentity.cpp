/*
 * Joins the data folder and the file name, and returns the identifier kept in that file. If none
 * can be kept, it logs the path and returns a newly made one instead.
 */
#include "engine/app/DeviceIdentity.h"

#include "engine/app/ApplicationInfo.h"
#include "engine/log/Log.h"
#include "engine/store/KeptIdentifier.h"

namespace eng {

std::string DeviceIdentity::UniqueIdentifier(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kFileName;
    if (std::optional<std::string> kept = KeptRandomIdentifier(file)) {
        return *kept;
    }
    Log::Warning("Device identifier not kept: " + file.string());
    return NewRandomIdentifier();
}

std::string DeviceIdentity::UniqueIdentifier() {
    return UniqueIdentifier(ApplicationInfo::dataDirectory());
}

}  // namespace eng
