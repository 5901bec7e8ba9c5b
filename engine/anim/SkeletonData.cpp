/*
 * Builds skeleton data, from code or from JSON: skins, and animations with a duration, a motion
 * and event keys. Load parses a file and hands it to FromJson, which feeds what it can use through
 * AddSkin and AddAnimation, so both routes keep the same rules: unique names, durations of at
 * least 0 and events in time order. Failures are logged; an unreadable file or a non-object gives
 * nullptr, while a bad animation is just left out.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace eng {
namespace {

struct MotionName {
    std::string_view name;
    ProceduralMotion motion;
};

// Names are compared after folding, so an entry here has to be lower case with no hyphen,
// underscore or space, or it would never match.
constexpr MotionName kMotions[] = {
    {"none", ProceduralMotion::None},     {"bob", ProceduralMotion::Bob},
    {"pulse", ProceduralMotion::Pulse},   {"sway", ProceduralMotion::Sway},
    {"spin", ProceduralMotion::Spin},     {"popin", ProceduralMotion::PopIn},
    {"fadein", ProceduralMotion::FadeIn}, {"fadeout", ProceduralMotion::FadeOut},
};

ProceduralMotion MotionFromName(const std::string& text, const std::string& animation) {
    std::string folded;
    for (char c : text) {
        // Dropping separators makes "Pop-In", "pop_in" and "popin" the same name.
        if (c != '-' && c != '_' && c != ' ') {
            // tolower is undefined for most negative values, which a plain char can hold, hence
            // the step through unsigned char.
            folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    for (const MotionName& m : kMotions) {
        if (m.name == folded) {
            return m.motion;
        }
    }
    Log::WarningF("Skeleton animation {}: unknown motion \"{}\", none used", animation, text);
    return ProceduralMotion::None;
}

}  // namespace

SkeletonData::SkeletonData(std::string name) : name_(std::move(name)) {
    // The default skin is present from the start, so a Skeleton can begin with it whatever else
    // the data lists.
    skins_.emplace_back(kDefaultSkin);
}

AnimationData& SkeletonData::AddAnimation(AnimationData animation) {
    animation.duration = std::max(0.0f, animation.duration);
    // Playback walks the keys in list order, so sorting makes the notifications follow time; keys
    // at the same time keep their given order.
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    for (AnimationData& existing : animations_) {
        if (existing.name == animation.name) {
            // Replaced in place so that indices held by track entries still lead to this name.
            // Entries already made keep the duration they copied.
            existing = std::move(animation);
            return existing;
        }
    }
    animations_.push_back(std::move(animation));
    // A later addition can move the vector and invalidate this reference.
    return animations_.back();
}

void SkeletonData::AddSkin(std::string skin) {
    if (!HasSkin(skin)) {
        skins_.push_back(std::move(skin));
    }
}

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const AnimationData& a : animations_) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

bool SkeletonData::HasSkin(std::string_view skin) const {
    return std::find(skins_.begin(), skins_.end(), skin) != skins_.end();
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        Log::Error("Skeleton data is not a JSON object");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>(json.value("name", std::string{}));
    if (auto skins = json.find("skins"); skins != json.end() && skins->is_array()) {
        for (const auto& skin : *skins) {
            if (skin.is_string()) {
                data->AddSkin(skin.get<std::string>());
            }
        }
    }
    if (auto animations = json.find("animations"); animations != json.end()) {
        if (!animations->is_array()) {
            Log::ErrorF("Skeleton data {}: \"animations\" is not a list", data->name());
            return data;
        }
        for (const auto& entry : *animations) {
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
                Log::ErrorF("Skeleton data {}: an animation without a name was skipped",
                            data->name());
                continue;
            }
            // value() gives the default for an absent key but throws when a present one has the
            // wrong type. The catch then skips this animation, and since AddAnimation comes last,
            // nothing half-read is stored.
            try {
                AnimationData a;
                a.name = entry["name"].get<std::string>();
                a.duration = entry.value("duration", 1.0f);
                a.motion = MotionFromName(entry.value("motion", std::string("none")), a.name);
                a.amplitude = entry.value("amplitude", a.amplitude);
                if (auto events = entry.find("events");
                    events != entry.end() && events->is_array()) {
                    for (const auto& e : *events) {
                        AnimationEventKey key;
                        key.time = e.value("time", 0.0f);
                        key.name = e.value("name", std::string{});
                        key.intValue = e.value("int", 0);
                        key.floatValue = e.value("float", 0.0f);
                        key.stringValue = e.value("string", std::string{});
                        a.events.push_back(std::move(key));
                    }
                }
                data->AddAnimation(std::move(a));
            } catch (const nlohmann::json::exception& e) {
                Log::ErrorF("Skeleton data {}: animation skipped: {}", data->name(), e.what());
            }
        }
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        Log::ErrorF("Skeleton data not found: {}", path.string());
        return nullptr;
    }
    // The last argument turns off parse exceptions, so bad input comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        Log::ErrorF("Skeleton data is not valid JSON: {}", path.string());
        return nullptr;
    }
    return FromJson(json);
}

}  // namespace eng
