#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/persistence/records/PlayerSecret.h"

namespace KYV {

// The player data's own members as its stored text writes them, around the place of the
// module records' copies: made once, on whichever thread asks first (the store's commit
// worker, ahead of the save, while the frame writes the records). The copy of the player
// data it is made from is released once it is made. Thread-safe.
class PlayerDataMembers {
  public:
    struct Text {
        // The text up to the records' copies, and from them to the end.
        std::string head;
        std::string tail;
        // False when the player data has no place for the records.
        bool holdsRecords = false;
    };

    explicit PlayerDataMembers(kyv::PlayerSecret player) : player_(std::move(player)) {}
    PlayerDataMembers(const PlayerDataMembers&) = delete;
    PlayerDataMembers& operator=(const PlayerDataMembers&) = delete;

    // Made at the first call; a failure leaves it to be made at the next.
    const Text& Get();

  private:
    std::mutex mutex_;
    std::optional<kyv::PlayerSecret> player_;
    Text text_;
};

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

    // The text of the player data's members with the records' copies in their place.
    std::string Join(const PlayerDataMembers::Text& members, const RecordTexts& records);
    // The same for `player` (its own "dictDatas" is not written).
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
