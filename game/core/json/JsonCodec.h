#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/json/Json.h"
#include "game/core/json/JsonFields.h"
#include "game/core/json/ReadContext.h"
#include "game/core/json/ScalarCodec.h"
#include "game/core/utils/DateTime.h"

namespace kyv::json {

// How one C++ type is written to and read from JSON. Write gives the value's JSON; Read
// fills an existing value from JSON (records start from their defaults, lists and
// dictionaries are added to in place) and throws JsonReadError when the JSON does not fit.
template <typename T>
struct Codec;

template <typename T>
concept Encodable = requires(const T& value, const Json& json, T& target, ReadContext& context) {
    { Codec<T>::Write(value) } -> std::convertible_to<Json>;
    Codec<T>::Read(json, target, context);
};

template <>
struct Codec<bool> {
    static Json Write(bool value) { return value; }
    static void Read(const Json& json, bool& value, ReadContext& context) {
        value = ReadBool(json, context);
    }
};

template <typename T>
requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
         (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t))) struct Codec<T> {
    static Json Write(T value) { return value; }
    static void Read(const Json& json, T& value, ReadContext& context) {
        value = static_cast<T>(ReadInteger(json, context, std::numeric_limits<T>::min(),
                                           std::numeric_limits<T>::max()));
    }
};

template <>
struct Codec<float> {
    static Json Write(float value) { return WriteFloat(value); }
    static void Read(const Json& json, float& value, ReadContext& context) {
        value = ReadFloat(json, context);
    }
};

template <>
struct Codec<double> {
    static Json Write(double value) { return WriteDouble(value); }
    static void Read(const Json& json, double& value, ReadContext& context) {
        value = ReadNumber(json, context);
    }
};

template <>
struct Codec<std::string> {
    static Json Write(const std::string& value) { return value; }
    static void Read(const Json& json, std::string& value, ReadContext& context) {
        value = ReadString(json, context);
    }
};

// Enumerations are saved as their numbers.
template <typename T>
requires std::is_enum_v<T>
struct Codec<T> {
    using Number = std::underlying_type_t<T>;
    static Json Write(T value) { return static_cast<Number>(value); }
    static void Read(const Json& json, T& value, ReadContext& context) {
        value = static_cast<T>(ReadInteger(json, context, std::numeric_limits<Number>::min(),
                                           std::numeric_limits<Number>::max()));
    }
};

template <>
struct Codec<DateTime> {
    static Json Write(DateTime value) { return WriteDateTime(value); }
    static void Read(const Json& json, DateTime& value, ReadContext& context) {
        value = ReadDateTime(json, context);
    }
};

// A JSON value kept as it is (records of any type held by a dictionary of objects).
template <>
struct Codec<Json> {
    static Json Write(const Json& value) { return value; }
    static void Read(const Json& json, Json& value, ReadContext&) { value = json; }
};

// An absent value is written as null; null reads as absent. A value that is present (a list
// the record created) is read into in place.
template <typename T>
struct Codec<std::optional<T>> {
    static Json Write(const std::optional<T>& value) {
        return value ? Json(Codec<T>::Write(*value)) : Json(nullptr);
    }
    static void Read(const Json& json, std::optional<T>& value, ReadContext& context) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        if (!value) {
            value.emplace();
        }
        Codec<T>::Read(json, *value, context);
    }
};

// Lists: a JSON array whose elements are appended to the list. Null leaves it as it is.
template <typename T>
struct Codec<std::vector<T>> {
    static Json Write(const std::vector<T>& list) {
        Json array = Json::array();
        array.get_ref<Json::array_t&>().reserve(list.size());
        for (const T& item : list) {
            array.push_back(Codec<T>::Write(item));
        }
        return array;
    }
    static void Read(const Json& json, std::vector<T>& list, ReadContext& context) {
        if (json.is_null()) {
            return;
        }
        if (!json.is_array()) {
            context.Fail("expected an array, got " + Describe(json));
        }
        list.reserve(list.size() + json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            ReadPlace place(context, i);
            T item{};
            Codec<T>::Read(json[i], item, context);
            list.push_back(std::move(item));
        }
    }
};

// Dictionaries: a JSON object keyed by the dictionary's keys. Read entries are set (an
// existing key keeps its place and takes the new value). Null leaves it as it is.
template <typename T>
struct Codec<Dictionary<T>> {
    static Json Write(const Dictionary<T>& dictionary) {
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(dictionary.size());
        for (const auto& [key, item] : dictionary) {
            members.emplace_back(key, Codec<T>::Write(item));
        }
        return object;
    }
    static void Read(const Json& json, Dictionary<T>& dictionary, ReadContext& context) {
        if (json.is_null()) {
            return;
        }
        if (!json.is_object()) {
            context.Fail("expected an object, got " + Describe(json));
        }
        for (const auto& [key, member] : json.items()) {
            ReadPlace place(context, key);
            T item{};
            Codec<T>::Read(member, item, context);
            dictionary[key] = std::move(item);
        }
    }
};

// Writes the members of a record, in the order its field list visits them.
class RecordWriter {
  public:
    explicit RecordWriter(Json::object_t& object) : object_(object) {}

    template <typename T>
    void operator()(const char* key, const T& member) {
        object_.emplace_back(key, Codec<T>::Write(member));
    }
    template <typename Getter>
    void Property(const char* key, Getter&& getter) {
        using Value = std::decay_t<decltype(getter())>;
        object_.emplace_back(key, Codec<Value>::Write(getter()));
    }

  private:
    Json::object_t& object_;
};

// Sets the members of a record that the JSON object holds; unknown members are ignored,
// missing ones keep their values, read-only properties are skipped.
class RecordReader {
  public:
    RecordReader(const Json& object, ReadContext& context) : object_(object), context_(context) {}

    template <typename T>
    void operator()(const char* key, T& member) {
        const Json* value = FindMember(object_, key);
        if (value == nullptr) {
            return;
        }
        ReadPlace place(context_, key);
        Codec<T>::Read(*value, member, context_);
    }
    template <typename Getter>
    void Property(const char*, Getter&&) {}

  private:
    const Json& object_;
    ReadContext& context_;
};

// Counts the members a record writes, so its object can be sized once (growing a JSON
// object copies its members, whose keys are const).
class MemberCounter {
  public:
    template <typename T>
    void operator()(const char*, const T&) {
        ++count;
    }
    template <typename Getter>
    void Property(const char*, Getter&&) {
        ++count;
    }
    std::size_t count = 0;
};

// Records: a JSON object of their field list. Null leaves the record at its values.
template <JsonRecord T>
struct Codec<T> {
    static Json Write(const T& record) {
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        MemberCounter counter;
        T::JsonFields(record, counter);
        members.reserve(counter.count);
        RecordWriter writer(members);
        T::JsonFields(record, writer);
        return object;
    }
    static void Read(const Json& json, T& record, ReadContext& context) {
        if (json.is_null()) {
            return;
        }
        if (!json.is_object()) {
            context.Fail("expected an object, got " + Describe(json));
        }
        RecordReader reader(json, context);
        T::JsonFields(record, reader);
    }
};

}  // namespace kyv::json
