#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace kyv {
class PlayerSecret;
}

namespace KYV {

// The player-data fields a gift code may set, each with its type and range. A gift-code
// reply comes from outside the game, so it reaches only these fields: any other name is
// refused (and logged), and a value of the wrong kind or out of range leaves the field as
// it was.
class GiftCodePlayerFields {
  public:
    GiftCodePlayerFields() = delete;

    // Sets the field `name` from `value`; false (logged) when the name is not on the list
    // or the value does not read as the field's type within its range.
    static bool Apply(kyv::PlayerSecret& player, const std::string& name,
                      const nlohmann::json& value);
};

}  // namespace KYV
