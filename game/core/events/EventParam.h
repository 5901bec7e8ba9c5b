#pragma once

#include <any>
#include <utility>

namespace KYV {

// The argument of events raised through the controller host: who raised it and up to
// five values of any type. The meaning of each value is fixed per event; receivers read
// a value back as the type the raiser stored (std::any_cast). Values not given are empty.
struct EventParam {
    std::any sender;
    std::any p0;
    std::any p1;
    std::any p2;
    std::any p3;
    std::any p4;

    EventParam() = default;
    explicit EventParam(std::any sender_) : sender(std::move(sender_)) {}
    EventParam(std::any sender_, std::any p0_, std::any p1_ = {}, std::any p2_ = {},
               std::any p3_ = {}, std::any p4_ = {})
        : sender(std::move(sender_)),
          p0(std::move(p0_)),
          p1(std::move(p1_)),
          p2(std::move(p2_)),
          p3(std::move(p3_)),
          p4(std::move(p4_)) {}
};

}  // namespace KYV
