#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// How an animation moves its object in place of skeletal art: a bob up and down, a scale
// pulse, a sway or spin of the rotation, a pop-in from nothing, or a fade of the slots.
enum class ProceduralMotion { None, Bob, Pulse, Sway, Spin, PopIn, FadeIn, FadeOut };

// A custom event keyed at a time of an animation.
struct AnimationEventKey {
    float time = 0.0f;
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct AnimationData {
    std::string name;
    float duration = 1.0f;
    ProceduralMotion motion = ProceduralMotion::None;
    // Bob: world units; Pulse: scale fraction; Sway: degrees; Spin: turns a loop (negative
    // turns clockwise). PopIn and the fades ignore it.
    float amplitude = 0.1f;
    std::vector<AnimationEventKey> events;  // kept in time order
};

// The shared description of a skeleton: its named animations and skins. Skeleton data
// is an asset: many skeletons may play one.
class SkeletonData {
  public:
    static constexpr std::string_view kDefaultSkin = "default";

    explicit SkeletonData(std::string name = {});

    const std::string& name() const { return name_; }
    // Adds an animation, replacing one of the same name.
    AnimationData& AddAnimation(AnimationData animation);
    void AddSkin(std::string skin);

    const AnimationData* FindAnimation(std::string_view name) const;
    bool HasSkin(std::string_view skin) const;
    const std::vector<AnimationData>& animations() const { return animations_; }
    const std::vector<std::string>& skins() const { return skins_; }

    // Reads {"name", "skins": [..], "animations": [{"name", "duration", "motion",
    // "amplitude", "events": [{"time", "name", "int", "float", "string"}]}]}. Bad input is
    // logged; entries that cannot be read are skipped.
    static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& json);
    // The same from a file; nullptr (logged) when it cannot be read.
    static std::shared_ptr<SkeletonData> Load(const std::filesystem::path& path);

  private:
    std::string name_;
    std::vector<AnimationData> animations_;
    std::vector<std::string> skins_;
};

}  // namespace eng
