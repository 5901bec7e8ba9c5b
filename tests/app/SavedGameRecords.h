#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "game/core/config/Settings.h"
#include "game/persistence/secure/SecureStoreSettings.h"
#include "game/persistence/secure/SecurityPrefs.h"

namespace app::test {

// The records a game run left in its data folder, read the way the next run reads them:
// every secured entry of the save file decrypted and parsed (entries that are not JSON are
// left out). `scratch` is a folder the reader may write its own key store into.
inline std::vector<nlohmann::json> SavedGameRecords(const std::filesystem::path& dataFolder,
                                                    const std::filesystem::path& scratch) {
    std::vector<std::string> values;
    const std::filesystem::path file = dataFolder / "preferences.sqlite";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM preferences", -1, &statement, nullptr);
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            values.emplace_back(value == nullptr ? "" : reinterpret_cast<const char*>(value));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    kyv::Settings::Load(std::filesystem::path(MJ_SOURCE_DIR) / "assets" / "settings.json");
    std::filesystem::create_directories(scratch);
    eng::PreferenceStore scratchStore(scratch / "scratch.sqlite");
    KYV::SecurityPrefs secure(scratchStore, KYV::SecureStoreSettings::FromSettings());
    constexpr std::size_t kDigestLength = 32;  // the digest after each entry's JSON
    std::vector<nlohmann::json> records;
    for (const std::string& value : values) {
        std::optional<std::string> plain = secure.Decrypt(value);
        if (!plain || plain->size() < kDigestLength) {
            continue;
        }
        nlohmann::json json =
            nlohmann::json::parse(plain->substr(0, plain->size() - kDigestLength), nullptr, false);
        if (json.is_object()) {
            records.push_back(std::move(json));
        }
    }
    return records;
}

// The first saved record holding `field`, or null.
inline nlohmann::json SavedRecordWith(const std::vector<nlohmann::json>& records,
                                      const std::string& field) {
    for (const nlohmann::json& record : records) {
        if (record.contains(field)) {
            return record;
        }
    }
    return nullptr;
}

}  // namespace app::test
