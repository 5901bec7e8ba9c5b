/*
 * Fills the audio configuration from JSON, starting from defaults and replacing only what parses.
 * Read passes each source template to ReadTemplate, which keeps the earlier settings if a member
 * has the wrong kind, then rebuilds the track list through ReadTrack, where a bad element costs
 * only itself. Problems are logged through the reader under the top-level key.
 */
#include "game/audio/AudioModuleConfig.h"

#include <nlohmann/json.hpp>

#include "game/core/config/ConfigReader.h"

namespace kyv {
namespace {

// Matching is case-sensitive, and "Sound" is a second spelling of the Effects bus. On false, out
// keeps its old value.
bool ReadBus(const nlohmann::json& value, eng::AudioBus& out) {
    if (!value.is_string()) {
        return false;
    }
    const std::string name = value.get<std::string>();
    if (name == "Music") {
        out = eng::AudioBus::Music;
    } else if (name == "Effects" || name == "Sound") {
        out = eng::AudioBus::Effects;
    } else if (name == "Master") {
        out = eng::AudioBus::Master;
    } else {
        return false;
    }
    return true;
}

void ReadTemplate(const ConfigReader& reader, const char* key, eng::AudioSourceSettings& out) {
    const nlohmann::json* value = reader.Find(key);
    if (value == nullptr) {
        return;
    }
    if (!value->is_object()) {
        reader.LogWrongKind(key);
        return;
    }
    // Members are read into a copy, so one of the wrong kind discards the whole template:
    // {"volume": 0.5, "loop": 1} is logged and changes neither field.
    eng::AudioSourceSettings read = out;
    bool ok = true;
    if (auto bus = value->find("outputBus"); bus != value->end()) {
        ok = ReadBus(*bus, read.outputBus) && ok;
    }
    if (auto volume = value->find("volume"); volume != value->end()) {
        ok = volume->is_number() && ok;
        if (volume->is_number()) {
            read.volume = volume->get<float>();
        }
    }
    for (auto [name, field] : {std::pair{"loop", &read.loop}, std::pair{"mute", &read.mute}}) {
        if (auto flag = value->find(name); flag != value->end()) {
            ok = flag->is_boolean() && ok;
            if (flag->is_boolean()) {
                *field = flag->get<bool>();
            }
        }
    }
    if (!ok) {
        reader.LogWrongKind(key);
        return;
    }
    out = read;
}

bool ReadTrack(const nlohmann::json& value, AudioTrackConfig& out) {
    if (!value.is_object()) {
        return false;
    }
    auto text = [&](const char* name, std::string& field) {
        auto member = value.find(name);
        if (member == value.end()) {
            return true;
        }
        if (!member->is_string()) {
            return false;
        }
        field = member->get<std::string>();
        return true;
    };
    // A track without a type counts as a sound. The other members may be missing too, but an empty
    // id fails the last check.
    std::string type = "Sound";
    if (!text("id", out.id) || !text("clip", out.clip) || !text("source", out.source) ||
        !text("type", type)) {
        return false;
    }
    if (type == "Music") {
        out.type = AudioType::Music;
    } else if (type == "Sound") {
        out.type = AudioType::Sound;
    } else {
        return false;
    }
    return !out.id.empty();
}

}  // namespace

AudioModuleConfig::AudioModuleConfig() {
    // Set before Read runs, so a template that names no bus keeps the one for its kind.
    audioSourceMusic.outputBus = eng::AudioBus::Music;
    audioSourceSound.outputBus = eng::AudioBus::Effects;
}

void AudioModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    ReadTemplate(reader, "audioSourceSound", audioSourceSound);
    ReadTemplate(reader, "audioSourceMusic", audioSourceMusic);
    const nlohmann::json* list = reader.Find("tracks");
    if (list == nullptr) {
        return;
    }
    if (!list->is_array()) {
        reader.LogWrongKind("tracks");
        return;
    }
    // Cleared only once an array is found: a missing or malformed list keeps the current tracks,
    // while an empty array removes them.
    tracks.clear();
    for (const nlohmann::json& element : *list) {
        AudioTrackConfig track;
        if (ReadTrack(element, track)) {
            tracks.push_back(std::move(track));
        } else {
            reader.LogWrongKind("tracks");
        }
    }
}

}  // namespace kyv
