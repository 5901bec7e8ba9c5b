#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "game/core/json/JsonCodec.h"

namespace kyv::json {

// A map whose keys are numbers (int or float), kept in insertion order. Saved as a JSON
// object keyed by the decimal text of each key: integers as themselves, floats in their
// shortest round-trip form (0.01f as "0.01", 1.0f as "1"). Float keys are compared exactly.
template <typename Key, typename Value>
requires(std::integral<Key> || std::floating_point<Key>) class NumberKeyedMap {
  public:
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    iterator find(Key key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == key) {
                return it;
            }
        }
        return entries_.end();
    }
    const_iterator find(Key key) const {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == key) {
                return it;
            }
        }
        return entries_.end();
    }
    bool contains(Key key) const { return find(key) != end(); }
    // The entry of the key, added at the end with a value-initialised Value when absent.
    Value& operator[](Key key) {
        auto it = find(key);
        if (it != entries_.end()) {
            return it->second;
        }
        entries_.emplace_back(key, Value{});
        return entries_.back().second;
    }

    // The key as the saved text.
    static std::string KeyText(Key key) {
        char text[48];
        const auto [end, error] = std::to_chars(text, text + sizeof text, key);
        return error == std::errc() ? std::string(text, end) : std::string();
    }
    // The key read back from its text; false when the text is no such number.
    static bool ParseKey(const std::string& text, Key& key) {
        const char* first = text.data();
        const char* last = first + text.size();
        const auto [end, error] = std::from_chars(first, last, key);
        return error == std::errc() && end == last;
    }

  private:
    std::vector<value_type> entries_;
};

template <typename Key, typename Value>
struct Codec<NumberKeyedMap<Key, Value>> {
    using Map = NumberKeyedMap<Key, Value>;
    static Json Write(const Map& map) {
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(map.size());
        for (const auto& [key, item] : map) {
            members.emplace_back(Map::KeyText(key), Codec<Value>::Write(item));
        }
        return object;
    }
    // Read entries are set; a key that is not a number fails. Null leaves the map as it is.
    static void Read(const Json& json, Map& map, ReadContext& context) {
        if (json.is_null()) {
            return;
        }
        if (!json.is_object()) {
            context.Fail("expected an object, got " + Describe(json));
        }
        for (const auto& [text, member] : json.items()) {
            ReadPlace place(context, text);
            Key key{};
            if (!Map::ParseKey(text, key)) {
                context.Fail("expected a number as key, got \"" + text + "\"");
            }
            Value item{};
            Codec<Value>::Read(member, item, context);
            map[key] = std::move(item);
        }
    }
};

}  // namespace kyv::json
