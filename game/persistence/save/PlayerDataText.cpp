#include "game/persistence/save/PlayerDataText.h"

#include "game/core/json/JsonText.h"

namespace KYV {
namespace {

constexpr const char* kRecordsMember = "dictDatas";

// A key as the JSON writer writes it: quoted and escaped.
std::string KeyText(const std::string& key) {
    return kyv::json::Dump(kyv::json::Json(key));
}

}  // namespace

const PlayerDataMembers::Text& PlayerDataMembers::Get() {
    std::lock_guard lock(mutex_);
    if (!player_) {
        return text_;
    }
    // The members are written as usual; the compact writer puts an object as
    // {"key":value,...}, so joining the members' texts around the records' copies gives
    // exactly the text of the whole.
    const kyv::json::Json value = kyv::json::ToValue(*player_);
    Text text;
    text.head = "{";
    std::string* part = &text.head;
    bool first = true;
    for (const auto& [key, member] : value.items()) {
        if (!first) {
            *part += ',';
        }
        first = false;
        *part += KeyText(key);
        *part += ':';
        if (key == kRecordsMember) {
            text.holdsRecords = true;
            part = &text.tail;
        } else {
            *part += kyv::json::Dump(member);
        }
    }
    *part += '}';
    text_ = std::move(text);
    player_.reset();
    return text_;
}

std::string PlayerDataText::Join(const PlayerDataMembers::Text& members,
                                 const RecordTexts& records) {
    if (!members.holdsRecords) {
        return members.head + members.tail;
    }
    std::lock_guard lock(mutex_);
    std::string text;
    text.reserve(members.head.size() + members.tail.size() + 4096);
    text += members.head;
    text += RecordsObject(records);
    text += members.tail;
    return text;
}

std::string PlayerDataText::Make(const kyv::PlayerSecret& player, const RecordTexts& records) {
    PlayerDataMembers members(player);
    return Join(members.Get(), records);
}

std::string PlayerDataText::RecordsObject(const RecordTexts& records) {
    // A key saved twice keeps its first place and takes the later text, as in a dictionary.
    std::vector<const std::string*> order;
    std::unordered_map<std::string, const std::string*> latest;
    for (const auto& [key, text] : records) {
        const auto [found, added] = latest.try_emplace(key, &text);
        if (added) {
            order.push_back(&found->first);
        } else {
            found->second = &text;
        }
    }
    std::string object = "{";
    for (const std::string* key : order) {
        if (object.size() > 1) {
            object += ',';
        }
        object += KeyText(*key);
        object += ':';
        object += RecordJson(*key, *latest.at(*key));
    }
    object += '}';
    return object;
}

const std::string& PlayerDataText::RecordJson(const std::string& key, const std::string& text) {
    KeptRecord& kept = kept_[key];
    if (kept.json.empty() || kept.text != text) {
        kyv::json::ReadOutcome<kyv::json::Json> parsed = kyv::json::ParseText(text);
        kept.json = kyv::json::Dump(parsed.value ? *parsed.value : kyv::json::Json(text));
        kept.text = text;
    }
    return kept.json;
}

}  // namespace KYV
