#pragma once

#include <string_view>
#include <type_traits>

namespace kyv {

// The name of one event together with the type of payload it carries (void: none). The
// catalogue's constants are keys (EventList::Currency::ADD_CURRENCY is an
// EventKey<CurrencyPair> holding "Currency.ADD_CURRENCY"), and the bus's key overloads
// only accept a payload of the key's own type, so a raise or a registration with another
// payload does not compile. A key still reads as its name text wherever a name is taken
// (saved data, configurations, the controller host, logs).
template <typename Payload = void>
class EventKey {
  public:
    using PayloadType = Payload;

    explicit constexpr EventKey(const char* name) : name_(name) {}

    constexpr const char* Name() const { return name_; }
    constexpr operator std::string_view() const { return name_; }  // NOLINT
    constexpr operator const char*() const { return name_; }       // NOLINT

    // Compared with a name text by its characters (never by address).
    friend constexpr bool operator==(EventKey key, std::string_view name) {
        return name == key.name_;
    }
    friend constexpr bool operator==(EventKey key, const char* name) {
        return name != nullptr && std::string_view(name) == key.name_;
    }

  private:
    const char* name_;
};

template <typename T>
inline constexpr bool kIsEventKey = false;
template <typename Payload>
inline constexpr bool kIsEventKey<EventKey<Payload>> = true;

// A name given as text, for the bus's string overloads (names read from data, the
// controller host). A key is refused here: it must go through the key overloads, which
// check its payload, instead of slipping through as text.
class EventName {
  public:
    EventName(std::string_view name) : name_(name) {}  // NOLINT(google-explicit-constructor)
    EventName(const char* name) : name_(name) {}       // NOLINT(google-explicit-constructor)
    template <typename String>
    requires(std::is_convertible_v<const String&, std::string_view> && !kIsEventKey<String>)
        EventName(const String& name)  // NOLINT
        : name_(name) {}
    template <typename Payload>
    EventName(EventKey<Payload>) = delete;  // a key takes a payload of its own type only

    std::string_view View() const { return name_; }
    operator std::string_view() const { return name_; }  // NOLINT(google-explicit-constructor)

  private:
    std::string_view name_;
};

}  // namespace kyv
