/*
 * Loads the preferences XML once into a map of typed entries and answers reads from it. Each
 * public read goes through Prefs(), which returns the kept map, loads it on first use, or throws
 * the reason it could not. Find() then looks up the full key and throws when the stored kind
 * differs from the one asked for. The reads catch these exceptions, log them and give the caller's
 * default, while CheckSource() turns them into a state. The instance keeps both a success and a
 * failure, so the file is not looked at again after either.
 */
#include "game/persistence/import/FlutterAndroidPrefs.h"

#include <charconv>
#include <cstdint>
#include <pugixml.hpp>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"

namespace KYV {
namespace {

// A read that the Android store would refuse; its text is the failure's text.
class PrefsFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One stored value, kept as text until a typed read parses it. A set uses only items; the other
// kinds use only value.
struct Entry {
    // The element name of the XML file: string, boolean, int, long, float or set.
    std::string kind;
    std::string value;
    std::vector<std::string> items;
};

// Callers pass the key without the prefix, while the map is keyed by the name as written in the
// file, so each lookup must pass through here once.
std::string FullKey(const std::string& key) {
    return IFlutterPrefs::PREFIX_KEY + key;
}

// Gives text for any kind, for GetAll(). A set holding a and b becomes "[a, b]", and an empty set
// becomes "[]".
std::string ValueText(const Entry& entry) {
    if (entry.kind != "set") {
        return entry.value;
    }
    std::string text = "[";
    for (std::size_t i = 0; i < entry.items.size(); ++i) {
        text += (i == 0 ? "" : ", ") + entry.items[i];
    }
    return text + "]";
}

}  // namespace

class FlutterAndroidPrefs::Document {
  public:
    // Keyed by the full name, prefix included.
    kyv::json::Dictionary<Entry> entries;

    // The entry of the full key, or null when absent; one of another kind fails.
    const Entry* Find(const std::string& fullKey, const char* kind) const {
        const auto found = entries.find(fullKey);
        if (found == entries.end()) {
            return nullptr;
        }
        // The kind must match exactly, so a number stored as "int" is refused when "long" is asked
        // for. Throwing keeps this apart from an absent key, which is no failure.
        if (found->second.kind != kind) {
            throw PrefsFailure(fullKey + " holds a " + found->second.kind + ", not a " + kind);
        }
        return &found->second;
    }
};

// An empty folder must leave the path empty, since joining would give a bare file name that is
// looked up in the working directory.
FlutterAndroidPrefs::FlutterAndroidPrefs(std::filesystem::path dataDirectory)
    : file_(dataDirectory.empty() ? std::filesystem::path() : dataDirectory / kFileName) {}

// Defined here because destroying the unique_ptr needs the full Document type, which the header
// only declares.
FlutterAndroidPrefs::~FlutterAndroidPrefs() = default;

const FlutterAndroidPrefs::Document& FlutterAndroidPrefs::Prefs() {
    if (m_Prefs) {
        return *m_Prefs;
    }
    // A filled openError_ marks an earlier failed attempt; the block is then skipped and the same
    // reason is thrown again. Each failing branch below must therefore set it.
    if (openError_.empty()) {
        std::error_code ec;
        pugi::xml_document xml;
        pugi::xml_parse_result parsed;
        const std::filesystem::file_status status =
            file_.empty() ? std::filesystem::file_status(std::filesystem::file_type::not_found)
                          : std::filesystem::status(file_, ec);
        // Tested before ec, because status() may report a missing path through ec as well, and
        // that case has to count as missing, not as unreadable.
        if (status.type() == std::filesystem::file_type::not_found) {
            fileMissing_ = true;
            openError_ = std::string(kFileName) + " not found";
        } else if (ec) {
            openError_ = std::string(kFileName) + " could not be looked at: " + ec.message();
        } else if (status.type() != std::filesystem::file_type::regular) {
            openError_ = std::string(kFileName) + " is not a file";
        } else if (!(parsed = xml.load_file(file_.c_str()))) {
            openError_ = std::string(kFileName) + " could not be read: " + parsed.description() +
                         " at offset " + std::to_string(parsed.offset);
        } else if (!xml.child("map")) {
            openError_ = std::string(kFileName) + " holds no <map>";
        } else {
            // Filled aside and moved into m_Prefs only when complete, so an exception halfway
            // leaves no partial map behind to be taken for the whole file.
            auto document = std::make_unique<Document>();
            for (pugi::xml_node node : xml.child("map").children()) {
                // Skips comments, stray text and elements without a name, which no key could
                // reach.
                if (node.type() != pugi::node_element || !node.attribute("name")) {
                    continue;
                }
                Entry entry;
                entry.kind = node.name();
                if (entry.kind == "string") {
                    // Strings keep their value as element text, whereas the scalar kinds below
                    // keep it in a "value" attribute.
                    entry.value = node.child_value();
                } else if (entry.kind == "set") {
                    for (pugi::xml_node item : node.children("string")) {
                        entry.items.emplace_back(item.child_value());
                    }
                } else {
                    // A missing attribute gives empty text, which the boolean, long and float
                    // reads then refuse.
                    entry.value = node.attribute("value").value();
                }
                // If a name occurs twice, the later element replaces the earlier one.
                document->entries[node.attribute("name").value()] = std::move(entry);
            }
            m_Prefs = std::move(document);
            return *m_Prefs;
        }
    }
    throw PrefsFailure(openError_);
}

// Opens the file if that has not been tried yet. fileMissing_ is set only on the not-found branch,
// so any other exception is reported as Unreadable.
IFlutterPrefs::SourceCheck FlutterAndroidPrefs::CheckSource() {
    try {
        Prefs();
        return {SourceState::Readable, {}};
    } catch (const std::exception& error) {
        return {fileMissing_ ? SourceState::Absent : SourceState::Unreadable, error.what()};
    }
}

std::string FlutterAndroidPrefs::GetString(const std::string& key,
                                           const std::string& defaultValue) {
    eng::Log::Error(FullKey(key));
    try {
        const Entry* entry = Prefs().Find(FullKey(key), "string");
        // A stored empty string is returned as it is; the default stands in only for an absent key
        // or a failed read.
        return entry ? entry->value : defaultValue;
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("AndroidPrefs.GetString failed: ") + error.what());
        return defaultValue;
    }
}

bool FlutterAndroidPrefs::GetBool(const std::string& key, bool defaultValue) {
    eng::Log::Error(FullKey(key));
    try {
        const Entry* entry = Prefs().Find(FullKey(key), "boolean");
        if (entry == nullptr) {
            return defaultValue;
        }
        // Only the exact lower-case words count. Other text is thrown to the handler below, so it
        // is logged and gives the default instead of passing as false.
        if (entry->value != "true" && entry->value != "false") {
            throw PrefsFailure(FullKey(key) + " holds no boolean: " + entry->value);
        }
        return entry->value == "true";
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("AndroidPrefs.GetBool failed: ") + error.what());
        return defaultValue;
    }
}

int FlutterAndroidPrefs::GetInt(const std::string& key, int defaultValue) {
    eng::Log::Error(FullKey(key));
    try {
        // Integers are looked up under the kind "long", even though the caller receives an int.
        const Entry* entry = Prefs().Find(FullKey(key), "long");
        if (entry == nullptr) {
            return defaultValue;
        }
        // Parsed at full width so that a value beyond 32 bits is not refused as out of range:
        // 4294967297 parses and then comes back as 1.
        std::int64_t value = 0;
        const std::string& text = entry->value;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be consumed: "12a" stops at the "a", so end falls short and the read
        // fails instead of giving 12.
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
            throw PrefsFailure(FullKey(key) + " holds no long: " + text);
        }
        // The earlier app kept integers as 64 bits; only the low 32 bits are carried over.
        return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("AndroidPrefs.GetInt failed: ") + error.what());
        return defaultValue;
    }
}

float FlutterAndroidPrefs::GetFloat(const std::string& key, float defaultValue) {
    eng::Log::Error(FullKey(key));
    try {
        const Entry* entry = Prefs().Find(FullKey(key), "float");
        if (entry == nullptr) {
            return defaultValue;
        }
        float value = 0;
        const std::string& text = entry->value;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Same rule as in GetInt(): "1.5x" is refused, not read as 1.5, and a number outside the
        // range of float fails too.
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
            throw PrefsFailure(FullKey(key) + " holds no float: " + text);
        }
        return value;
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("AndroidPrefs.GetFloat failed: ") + error.what());
        return defaultValue;
    }
}

// True for a key of any kind, so a typed read of the same key can still fail. An unopened file
// counts as not containing it.
bool FlutterAndroidPrefs::Contains(const std::string& key) {
    try {
        return Prefs().entries.contains(FullKey(key));
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("AndroidPrefs.Contains failed: ") + error.what());
        return false;
    }
}

// The keys returned keep their prefix, so they cannot be handed back to the other reads unless it
// is cut off first. A file that cannot be opened gives an empty result.
kyv::json::Dictionary<std::string> FlutterAndroidPrefs::GetAll() {
    kyv::json::Dictionary<std::string> all;
    try {
        for (const auto& [key, entry] : Prefs().entries) {
            all[key] = ValueText(entry);
        }
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("AndroidPrefs.GetAll failed: ") + error.what());
    }
    return all;
}

// Returns the raw text without parsing it. Null stands for both an absent key and a failed read;
// only the failure is logged.
std::optional<std::string> FlutterAndroidPrefs::GetObjectText(const std::string& key) {
    eng::Log::Error(FullKey(key));
    try {
        const Entry* entry = Prefs().Find(FullKey(key), "string");
        return entry ? std::optional<std::string>(entry->value) : std::nullopt;
    } catch (const std::exception& error) {
        ReportObjectFailure(error.what());
        return std::nullopt;
    }
}

void FlutterAndroidPrefs::ReportObjectFailure(const std::string& error) {
    eng::Log::Error("AndroidPrefs.GetObject failed: " + error);
}

}  // namespace KYV
