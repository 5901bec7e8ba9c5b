#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

// Reads the members of one object of a document that came from outside (a download, a cached
// copy of one, a file a user may have edited) with the types the reader expects, and never
// throws. An absent or null member leaves its target as it is; a member of another type (or
// a number out of the target's range) leaves its target too and refuses the object: the first
// reason is kept, and Accept() logs it once. Arrays and objects are reached through Array()
// and Object(), which refuse a member of another kind the same way.
//
//     JsonFieldReader entry(json, "catalogue entry");
//     entry.Read("pack", pack.path).Read("size", pack.size);
//     if (!entry.Accept()) continue;   // logged: catalogue entry refused: "size" is a string
class JsonFieldReader {
  public:
    // `what` names the object in the logged reason ("catalogue entry", "sprite settings").
    JsonFieldReader(const nlohmann::json& json, std::string what);
    // The reader keeps a reference to the object: it must outlive the reader.
    JsonFieldReader(nlohmann::json&& json, std::string what) = delete;

    // False for anything but an object: then every read finds nothing and Accept() refuses.
    bool IsObject() const { return json_.is_object(); }

    JsonFieldReader& Read(std::string_view key, std::string& out);
    JsonFieldReader& Read(std::string_view key, bool& out);
    JsonFieldReader& Read(std::string_view key, float& out);
    JsonFieldReader& Read(std::string_view key, double& out);
    template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool>) JsonFieldReader& Read(std::string_view key,
                                                                               T& out) {
        std::int64_t value = 0;
        if (ReadInteger(
                key, value, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                static_cast<std::int64_t>(std::min<std::uint64_t>(
                    std::numeric_limits<T>::max(),
                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))))) {
            out = static_cast<T>(value);
        }
        return *this;
    }
    // A list of strings or numbers: every element must be of the type, else nothing is taken.
    JsonFieldReader& Read(std::string_view key, std::vector<std::string>& out);
    JsonFieldReader& Read(std::string_view key, std::vector<int>& out);

    // The member as an array or an object; nothing when it is absent or null, and nothing
    // (refusing the object) when it is of another kind.
    const nlohmann::json* Array(std::string_view key);
    const nlohmann::json* Object(std::string_view key);

    // Refuses the object for a reason of the caller's (a value of the right type that does not
    // fit, say); only the first reason is kept.
    void Refuse(const std::string& reason);
    bool Ok() const { return reason_.empty(); }
    // Why the object is refused; empty while it is not.
    const std::string& Reason() const { return reason_; }
    // True when nothing was refused; otherwise logs "<what> refused: <reason>" as a warning
    // (once per reader) and gives false.
    bool Accept();

    // "a string", "an object", ... for messages.
    static std::string KindOf(const nlohmann::json& json);

  private:
    // The member, or nothing when absent, null, or the value is not an object.
    const nlohmann::json* Find(std::string_view key) const;
    bool ReadInteger(std::string_view key, std::int64_t& out, std::int64_t min, std::int64_t max);
    void WrongKind(std::string_view key, const nlohmann::json& value, const char* expected);

    const nlohmann::json& json_;
    std::string what_;
    std::string reason_;
    bool logged_ = false;
};

}  // namespace eng
