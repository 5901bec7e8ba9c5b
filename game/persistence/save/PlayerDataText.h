#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/persistence/records/PlayerSecret.h"

namespace KYV {

// Writes the stored text of the player data: its JSON with a copy of every module record
// under "dictDatas" (each record's text as its JSON value, or as a string when it is not
// JSON), the same text the JSON service writes for the player data holding those copies.
// Each record's JSON is kept from one save to the next, so that a record whose text did not
// change is neither parsed nor written again; most records do not change between two
// saves. Thread-safe: a save's text is made on the store's commit worker, or on the main
// thread when it is read first.
class PlayerDataText {
  public:
    // (key, JSON text) of each module record, in the order they are saved.
    using RecordTexts = std::vector<std::pair<std::string, std::string>>;

    // The text of `player` with the records' copies in place of its own "dictDatas".
    std::string Make(const kyv::PlayerSecret& player, const RecordTexts& records);

  private:
    struct KeptRecord {
        std::string text;
        std::string json;
    };
    // The compact JSON of the records as one object.
    std::string RecordsObject(const RecordTexts& records);
    const std::string& RecordJson(const std::string& key, const std::string& text);

    std::mutex mutex_;
    std::unordered_map<std::string, KeptRecord> kept_;
};

}  // namespace KYV
