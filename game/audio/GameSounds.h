#pragma once

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace kyv {

// The game's clips, made in code with the engine's synthesiser and kept: each is described
// the first time it is asked for and rendered when its samples are first read (or by
// RenderInBackground), so start-up does not wait for the synthesiser. The set is a music bed that
// loops without a seam and one soft, bright effect per sound. Configurations name the clips
// ("music_bed", "merge_1", …).
class GameSounds {
  public:
    GameSounds() = default;
    // Stops rendering after the clip in hand.
    ~GameSounds();
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    // The clip of that name, or nullptr for a name the game does not make.
    eng::AudioClipPtr Get(const std::string& name);
    // Every name the game makes.
    static std::vector<std::string> Names();
    // Renders the samples of every clip asked for so far, in the order they were asked for,
    // on a thread of its own: a sound played later finds its samples ready (or waits only
    // for the rest of its own).
    void RenderInBackground();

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
    std::vector<eng::AudioClipPtr> askedFor_;
    std::jthread renderer_;
};

}  // namespace kyv
