#pragma once

#include <string>

#include "engine/content/ContentLoader.h"

namespace eng {

// Names one addressed asset of type T; loading it goes through a content loader.
template <typename T>
struct AssetReference {
    std::string address;

    bool RuntimeKeyIsValid() const { return IsSafeContentAddress(address); }
    AsyncOperationHandle<T> LoadAssetAsync(ContentLoader& loader) const {
        return loader.LoadAssetAsync<T>(address);
    }
};

}  // namespace eng
