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

std::string PlayerDataText::Make(const kyv::PlayerSecret& player, const RecordTexts& records) {
    std::lock_guard lock(mutex_);
    // The player data's own members are written as usual; the records' member is put
    // together from the kept texts. The compact writer puts an object as
    // {"key":value,...}, so joining the members' texts gives exactly its text.
    kyv::json::Json value = kyv::json::ToValue(player);
    std::string text = "{";
    bool first = true;
    for (const auto& [key, member] : value.items()) {
        if (!first) {
            text += ',';
        }
        first = false;
        text += KeyText(key);
        text += ':';
        text += key == kRecordsMember ? RecordsObject(records) : kyv::json::Dump(member);
    }
    text += '}';
    return text;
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
