#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/CoroutineRunner.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioModuleConfig.h"
#include "game/audio/AudioSaveData.h"
#include "game/audio/AudioTypes.h"
#include "game/audio/GameSounds.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/shared/AudioIds.h"
#include "game/core/modules/BaseModule.h"

namespace kyv {

// Plays every sound of the game: the looping music bed, effects by sound id, extra
// overlapping voices of an effect, and sounds owned by one scene object ("individual"
// sounds). It owns the music and sound settings, applies them to the mixer's "Music" and
// "Sound" parameters (0 dB on, -80 dB off; the sources themselves are never muted) and
// keeps them in its save record.
//
// Requests on a track become jobs: one per-frame routine per sound id (a new job for an id
// cancels the one running, and a job cancels another job on the same shared source). A
// faded job moves the source's volume linearly over one second of scaled time. The track,
// voice, individual and job tables are shared by every instance for the whole run, so the
// first track configured for an id wins, also over tracks of an earlier instance.
class AudioModule : public BaseModule, public ISaveableModule {
  public:
    static constexpr const char* kTypeName = "_KYV.AudioModule";
    static constexpr const char* MIXER_MUSIC = "Music";
    static constexpr const char* MIXER_SOUND = "Sound";
    // Seconds a faded job takes.
    static constexpr float kFadeSeconds = 1.0f;

    using AudioData = EventList::Audio;

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<AudioSaveData>& Save() const { return _save; }
    void Dispose() override;

    void Configure(const std::vector<AudioTrackConfig>& tracks) { GenerateAudioTable(tracks); }

    // Unless `canReplayWhilePlaying` is false and the sound is playing, a start job.
    void PlayAudio(const std::string& id, bool canReplayWhilePlaying = false, float cooldown = 0,
                   float delay = 0, bool fade = false);
    // The same guard, then a looping start.
    void PlayLoopAudio(const std::string& id, bool canReplayWhilePlaying = false,
                       float cooldown = 0, float delay = 0, bool fade = false);
    // Only while the sound plays: a stop job (faded: the volume falls to 0 first).
    void StopAudio(const std::string& id, float cooldown = 0, float delay = 0, bool fade = false);
    void PauseAudio(const std::string& id, float cooldown = 0, float delay = 0, bool fade = false);
    void RestartAudio(const std::string& id, float cooldown = 0, float delay = 0,
                      bool fade = false);
    void AddJob(const AudioJob& job);

    // The track has a source and it plays (a paused source does not).
    bool IsPlaying(const std::string& id) const;
    static AudioTrack* GetAudioTrack(const std::string& id);
    static eng::AudioClipPtr GetAudioClipFromAudioTrack(const std::string& id,
                                                        const AudioTrack* track);

    // Plays the sound on a free extra voice (made when every voice of its clip is busy).
    void PlayExpandableAudio(const std::string& id);
    eng::AudioSource* GetExpandableAudioSource(const std::string& id);

    void PlayIndividualAudio(const AudioData::PlayIndividualAudioData& data);
    void StopIndividualAudio(const AudioData::StopIndividualAudioData& data);
    // "Audio_<sender's instance id>_<sound id>".
    static std::string GetUniqueId(const eng::GameObject* sender, const std::string& audioId);

    void SetMusicToggle(bool value, bool isOnlySave = false);
    void SetSoundToggle(bool value, bool isOnlySave = false);
    // Both groups silent; the settings are kept.
    void MuteAll();
    void SetVolumeValue(const std::string& volumeName, float value);

    // The scene's mixer.
    eng::AudioMixer& Mixer();
    GameSounds& Sounds() { return _sounds; }

    // Whether a job runs for the id.
    static bool HasJob(const std::string& id);
    static std::size_t IndividualCount() { return IndiviualAudioTable().size(); }
    static eng::AudioSource* IndividualSource(const std::string& key);
    static const std::vector<eng::WeakRef<eng::AudioSource>>& ExpandableVoices() {
        return ExpandableListAudio();
    }
    // Empties the shared tables, as in a fresh process (between tests).
    static void ResetSharedTables();

  protected:
    void InitStart() override;
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    struct RunningJob {
        std::string id;
        std::uint64_t serial = 0;
        eng::CoroutineHandle handle;
    };
    friend class JobEntryScope;

    static std::map<std::string, std::shared_ptr<AudioTrack>>& AudioTable();
    static std::map<std::string, eng::WeakRef<eng::AudioSource>>& IndiviualAudioTable();
    // In the order the jobs were added.
    static std::vector<RunningJob>& JobTable();
    static std::vector<eng::WeakRef<eng::AudioSource>>& ExpandableListAudio();

    void OnSoundSettingsChanged();
    void OnMusicSettingsChanged();
    void OnPlayAudio(const AudioData::PlayAudioData& data);
    void OnStopAudio(const AudioData::StopAudioData& data);

    void SetAudioState();
    void GenerateAudioTable(const std::vector<AudioTrackConfig>& tracks);
    void RemoveConflictingJobs(const std::string& id);
    static void RemoveJob(const std::string& id);
    eng::Task<void> RunAudioJob(AudioJob job, std::uint64_t serial);
    // Runs in the update phase, owned by no object, so a stop goes on whatever happens to
    // the module; it reaches the source only while the source still exists.
    static eng::Task<void> StopIndividualRoutine(std::string key, bool fade, float fadeDuration);
    // A copy of the template of the track's type, as a child of the module's object.
    eng::AudioSource& MakeSource(const std::string& name, AudioType type, eng::AudioClipPtr clip);
    eng::AudioSource& CreateAudioSource(AudioTrack& track);
    eng::AudioSource& CreateExpandableAudioSource(AudioTrack& track);
    const eng::AudioSourceSettings& TemplateFor(AudioType type) const;

    std::shared_ptr<AudioModuleConfig> _config;
    std::shared_ptr<AudioSaveData> _save;
    GameSounds _sounds;
};

}  // namespace kyv
