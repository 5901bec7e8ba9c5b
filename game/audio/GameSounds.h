#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace kyv {

// The game's clips, made in code with the engine's synthesiser the first time each is
// asked for and kept: a music bed that loops without a seam and one soft, bright effect
// per sound. Configurations name the clips ("music_bed", "merge_1", …).
class GameSounds {
  public:
    GameSounds() = default;

    // The clip of that name, or nullptr for a name the game does not make.
    eng::AudioClipPtr Get(const std::string& name);
    // Every name the game makes.
    static std::vector<std::string> Names();

  private:
    // The music's loudest sample: below the effects' (0.55 to 0.75), so they stand out.
    static constexpr float kMusicPeak = 0.4f;

    eng::AudioClipPtr Make(const std::string& name) const;
    eng::AudioClipPtr MusicBed() const;
    eng::AudioClipPtr Tap() const;
    eng::AudioClipPtr LevelWin() const;
    eng::AudioClipPtr Coins() const;
    eng::AudioClipPtr Trash() const;
    eng::AudioClipPtr ObjectiveToBox() const;
    eng::AudioClipPtr StickerHold() const;
    eng::AudioClipPtr StickerRelease() const;
    eng::AudioClipPtr StickerThemeComplete() const;

    eng::Synth synth_;
    std::map<std::string, eng::AudioClipPtr> clips_;
};

}  // namespace kyv
