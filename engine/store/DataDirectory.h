#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Name of the game's folder inside the user's data folder.
inline constexpr std::string_view kDataFolderName = "mergejar";
// Name of the preference store's file inside the data folder.
inline constexpr std::string_view kPreferenceStoreFileName = "preferences.sqlite";

// The game's data folder: "$XDG_DATA_HOME/mergejar" when XDG_DATA_HOME is set to an
// absolute path, else "$HOME/.local/share/mergejar" (the home folder from the user
// database when HOME is unset or relative). The app's --data-dir replaces it.
std::filesystem::path DefaultDataDirectory();

// The preference store's file inside a data folder.
std::filesystem::path PreferenceStorePath(const std::filesystem::path& dataDirectory);

// Why a store file that is there cannot even be opened for reading (say, its permissions),
// or nothing when it is absent or can be read. A game must not start over such a file: it
// could neither play from the save nor know that there is one.
std::optional<std::string> UnreadableFileReason(const std::filesystem::path& file);

}  // namespace eng
