#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <variant>
#include <vector>

#include "game/core/config/Game.h"

namespace kyv {

// The flags and numbers of Game by field name, so that presets, remote values and cheats
// can set them from data.
class GameFields {
  public:
    using Member = std::variant<bool Game::*, int Game::*, float Game::*>;
    struct Field {
        const char* name;
        Member member;
    };

    GameFields() = delete;

    static const std::vector<Field>& All();
    static const Field* Find(std::string_view name);

    // Sets the field from a JSON value of its kind (a whole number also fills a float
    // field). False, with an error log, for an unknown field or a value of another kind.
    static bool Set(Game& game, std::string_view name, const nlohmann::json& value);
};

}  // namespace kyv
