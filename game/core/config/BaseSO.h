#pragma once

#include <string>

namespace kyv {

// The base of content records (the theme catalogue's records): an id.
class BaseSO {
  public:
    virtual ~BaseSO() = default;

    std::string id;

    const std::string& Id() const { return id; }
    void SetId(std::string value) { id = std::move(value); }
};

}  // namespace kyv
