#pragma once

#include <string>

namespace kyv {

class FormatUtilities {
  public:
    // Under one hour "mm:ss", under one day "hh:mm", else "{days}:hh:mm". Like a span's
    // custom layout, the fields show no sign.
    static std::string ConvertTimeInSecondToString(float seconds);
};

}  // namespace kyv
