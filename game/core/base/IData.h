#pragma once

namespace KYV {

// Marks the plain data objects of the controller layer (such as the feature flags).
class IData {
  public:
    virtual ~IData() = default;
};

// An empty plain class of the controller layer.
class Empty {};

}  // namespace KYV
