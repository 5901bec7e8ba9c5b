#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace kyv {

// The public fields of an object that the debug menu lists as rows, in declaration order:
// each field's name and where its value lives. `owner` keeps the object alive for as long
// as a row can change it.
struct CheatObjectFields {
    using Value = std::variant<bool*, int*, std::int64_t*, float*, double*, std::string*>;
    struct Field {
        std::string name;
        Value value;
    };

    std::shared_ptr<void> owner;
    std::vector<Field> fields;
};

// Where the debug menu finds the object its rows edit, asked again at every edit, so that
// rows follow an object that is replaced while they are on the page. Every call lists the
// same fields in the same order.
using CheatObjectSource = std::function<CheatObjectFields()>;

}  // namespace kyv
