#pragma once

namespace kyv {

// Whether the shop's super pack offer runs (the shop module takes this role).
class ISuperPackOffer {
  public:
    virtual ~ISuperPackOffer() = default;
    virtual bool IsSuperPackOfferActive() const = 0;
};

}  // namespace kyv
