/*
 * Sets up an instance over shared skeleton data, with an empty set standing in for null so that
 * data_ can be dereferenced, and switches only to skins the data lists.
 */
#include "engine/anim/Skeleton.h"

#include "engine/log/Log.h"

namespace eng {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : std::make_shared<SkeletonData>()),
      skin_(SkeletonData::kDefaultSkin) {}

bool Skeleton::SetSkin(std::string_view skin) {
    if (skin.empty()) {
        skin = SkeletonData::kDefaultSkin;
    }
    if (!data_->HasSkin(skin)) {
        Log::ErrorF("Skin not found: {}", skin);
        return false;
    }
    skin_ = std::string(skin);
    return true;
}

}  // namespace eng
