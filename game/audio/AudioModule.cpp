/*
 * Turns audio events and direct calls into work on the scene's audio sources. An accepted track
 * request becomes a job: AddJob cancels what stands in its way, enters it in the shared table and
 * starts RunAudioJob, which acts on the source in its first step and lives on only for a fade.
 * Extra voices and sounds tied to a sender bypass the jobs and have tables of their own. Init
 * comes first because sources are built from its config, and InitSaveData must precede InitStart,
 * which reads the saved switches.
 */
#include "game/audio/AudioModule.h"

#include <algorithm>
#include <utility>

#include "engine/app/Time.h"
#include "engine/async/Waits.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/events/EventDispatcher.h"

namespace kyv {

// Keeps a job's entry in the job table for exactly as long as its routine lives: the entry
// goes when the routine ends, also within its first step, and when its frame is freed
// after a cancel or the end of the module's object.
class JobEntryScope {
  public:
    JobEntryScope(std::string id, std::uint64_t serial) : id_(std::move(id)), serial_(serial) {}
    ~JobEntryScope() {
        auto& jobs = AudioModule::JobTable();
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                                  [&](const AudioModule::RunningJob& job) {
                                      // The id alone would not do: a newer job for the same id has
                                      // another serial, and its entry must survive when the old
                                      // routine's frame is freed.
                                      return job.id == id_ && job.serial == serial_;
                                  }),
                   jobs.end());
    }
    JobEntryScope(const JobEntryScope&) = delete;
    JobEntryScope& operator=(const JobEntryScope&) = delete;

  private:
    std::string id_;
    std::uint64_t serial_;
};

namespace {

using AudioEvents = EventList::Audio;

constexpr float kIndividualReplayFade = 0.1f;
constexpr float kOnDb = eng::AudioMixer::kFullDb;
constexpr float kOffDb = eng::AudioMixer::kSilenceDb;

std::uint64_t NextJobSerial() {
    // The first serial handed out is 1. The counter is shared by all instances, as the job table
    // is, so two jobs of one id can be told apart.
    static std::uint64_t serial = 0;
    return ++serial;
}

float Now() {
    return static_cast<float>(eng::Time::time());
}

void DestroySourceObject(eng::AudioSource& source) {
    // Takes the whole object, not just the component, since MakeSource gives each source an object
    // to itself.
    source.scene().Destroy(source.gameObject());
}

}  // namespace

std::map<std::string, std::shared_ptr<AudioTrack>>& AudioModule::AudioTable() {
    static std::map<std::string, std::shared_ptr<AudioTrack>> table;
    return table;
}

std::map<std::string, eng::WeakRef<eng::AudioSource>>& AudioModule::IndiviualAudioTable() {
    // The references are weak, so an entry can outlive its source and a lookup has to allow for
    // null.
    static std::map<std::string, eng::WeakRef<eng::AudioSource>> table;
    return table;
}

std::vector<AudioModule::RunningJob>& AudioModule::JobTable() {
    static std::vector<RunningJob> table;
    return table;
}

std::vector<eng::WeakRef<eng::AudioSource>>& AudioModule::ExpandableListAudio() {
    static std::vector<eng::WeakRef<eng::AudioSource>> list;
    return list;
}

void AudioModule::ResetSharedTables() {
    for (RunningJob& job : JobTable()) {
        job.handle.Cancel();
    }
    JobTable().clear();
    AudioTable().clear();
    IndiviualAudioTable().clear();
    ExpandableListAudio().clear();
}

void AudioModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    BaseModule::Init(config);
    _config = std::dynamic_pointer_cast<AudioModuleConfig>(config);
    // A missing config, or one of another type, is replaced by defaults. From here on _config is
    // not null, which TemplateFor relies on, also while Configure makes sources below.
    if (!_config) {
        _config = std::make_shared<AudioModuleConfig>();
    }
    Configure(_config->tracks);
}

void AudioModule::InitSaveData() {
    BaseModule::InitSaveData();
    // The settings handlers and SetAudioState use _save without a null check, so this has to run
    // before either of them.
    _save = BaseModule::GetSaveData<AudioSaveData>(AudioSaveData::kKey);
    _save->Init();
}

void AudioModule::InitStart() {
    BaseModule::InitStart();
    SetAudioState();
}

void AudioModule::Dispose() {
    BaseModule::Dispose();
    // Walks a copy because RemoveJob erases from the shared table. That table serves every
    // instance, so jobs started by another instance end here too.
    std::vector<RunningJob> jobs = JobTable();
    for (const RunningJob& job : jobs) {
        RemoveJob(job.id);
    }
}

void AudioModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener(this, AudioEvents::TOGGLE_SOUND_SETTINGS,
                                      {this, &AudioModule::OnSoundSettingsChanged});
    EventDispatcher::RegisterListener(this, AudioEvents::TOGGLE_MUSIC_SETTINGS,
                                      {this, &AudioModule::OnMusicSettingsChanged});
    EventDispatcher::RegisterListener<AudioEvents::PlayAudioData>(
        this, AudioEvents::PLAY_AUDIO, {this, &AudioModule::OnPlayAudio});
    EventDispatcher::RegisterListener<AudioEvents::StopAudioData>(
        this, AudioEvents::STOP_AUDIO, {this, &AudioModule::OnStopAudio});
    EventDispatcher::RegisterListener<AudioEvents::PlayIndividualAudioData>(
        this, AudioEvents::PLAY_INDIVIDUAL_AUDIO, {this, &AudioModule::PlayIndividualAudio});
    EventDispatcher::RegisterListener<AudioEvents::StopIndividualAudioData>(
        this, AudioEvents::STOP_INDIVIDUAL_AUDIO, {this, &AudioModule::StopIndividualAudio});
}

void AudioModule::RemoveListeners() {
    BaseModule::RemoveListeners();
    // Each call mirrors one in AddListeners with the same owner, event and method. The
    // registrations hold a pointer to this module, so a listener added there needs its counterpart
    // here.
    EventDispatcher::UnregisterListener(this, AudioEvents::TOGGLE_SOUND_SETTINGS,
                                        {this, &AudioModule::OnSoundSettingsChanged});
    EventDispatcher::UnregisterListener(this, AudioEvents::TOGGLE_MUSIC_SETTINGS,
                                        {this, &AudioModule::OnMusicSettingsChanged});
    EventDispatcher::UnregisterListener<AudioEvents::PlayAudioData>(
        this, AudioEvents::PLAY_AUDIO, {this, &AudioModule::OnPlayAudio});
    EventDispatcher::UnregisterListener<AudioEvents::StopAudioData>(
        this, AudioEvents::STOP_AUDIO, {this, &AudioModule::OnStopAudio});
    EventDispatcher::UnregisterListener<AudioEvents::PlayIndividualAudioData>(
        this, AudioEvents::PLAY_INDIVIDUAL_AUDIO, {this, &AudioModule::PlayIndividualAudio});
    EventDispatcher::UnregisterListener<AudioEvents::StopIndividualAudioData>(
        this, AudioEvents::STOP_INDIVIDUAL_AUDIO, {this, &AudioModule::StopIndividualAudio});
}

void AudioModule::OnSoundSettingsChanged() {
    // The event carries no value: each one flips the stored switch, so two in a row restore the
    // first state.
    _save->soundOn = !_save->soundOn;
    SetSoundToggle(_save->soundOn, false);
}

void AudioModule::OnMusicSettingsChanged() {
    _save->musicOn = !_save->musicOn;
    SetMusicToggle(_save->musicOn, false);
}

void AudioModule::OnPlayAudio(const AudioEvents::PlayAudioData& data) {
    if (data.loop) {
        PlayLoopAudio(data.id, data.canReplayWhilePlaying, data.cooldown, data.delay, data.fade);
    } else {
        PlayAudio(data.id, data.canReplayWhilePlaying, data.cooldown, data.delay, data.fade);
    }
}

void AudioModule::OnStopAudio(const AudioEvents::StopAudioData& data) {
    StopAudio(data.id, data.cooldown, data.delay, data.fade);
}

void AudioModule::SetAudioState() {
    SetMusicToggle(_save->musicOn, false);
    SetSoundToggle(_save->soundOn, false);
    // The music bed is started even when music is switched off, because only its mixer group is
    // silent; switching music on later then needs no start. A bed that is already playing is left
    // alone, as replay is not allowed here.
    PlayLoopAudio(AudioIds::BACKGROUND, false, 0, 0, false);
}

eng::AudioMixer& AudioModule::Mixer() {
    return scene().GetOrAddSystem<eng::AudioSystem>().mixer();
}

void AudioModule::SetMusicToggle(bool value, bool isOnlySave) {
    if (!isOnlySave) {
        SetVolumeValue(MIXER_MUSIC, value ? kOnDb : kOffDb);
    }
}

void AudioModule::SetSoundToggle(bool value, bool isOnlySave) {
    if (!isOnlySave) {
        SetVolumeValue(MIXER_SOUND, value ? kOnDb : kOffDb);
    }
}

void AudioModule::MuteAll() {
    // Bypasses the saved switches, so a later SetMusicToggle(true) or SetSoundToggle(true) brings
    // its group back to full level.
    SetVolumeValue(MIXER_MUSIC, kOffDb);
    SetVolumeValue(MIXER_SOUND, kOffDb);
}

void AudioModule::SetVolumeValue(const std::string& volumeName, float value) {
    Mixer().SetFloat(volumeName, value);
}

void AudioModule::GenerateAudioTable(const std::vector<AudioTrackConfig>& tracks) {
    auto& table = AudioTable();
    // Tracks that name the same source share one component, made with the type and clip of the
    // first such track. The map lasts for this call only, so a later call makes a new source for
    // the same name.
    std::map<std::string, eng::AudioSource*> shared;
    for (const AudioTrackConfig& config : tracks) {
        // Checked before a source is made, so a repeated id leaves no stray object in the scene.
        if (table.count(config.id) != 0) {
            continue;
        }
        auto track = std::make_shared<AudioTrack>();
        track->id = config.id;
        track->type = config.type;
        track->clip = _sounds.Get(config.clip);
        // A track without a source name keeps an empty reference until its first job calls
        // CreateAudioSource.
        if (!config.source.empty()) {
            auto found = shared.find(config.source);
            if (found == shared.end()) {
                found = shared
                            .emplace(config.source,
                                     &MakeSource(config.source, config.type, track->clip))
                            .first;
            }
            track->source = eng::WeakRef<eng::AudioSource>(found->second);
        }
        table.emplace(config.id, std::move(track));
    }
    // Heard sounds need their samples: they are rendered off the main thread, so the first
    // frames do not wait for the synthesiser. A silent run never renders them.
    if (scene().GetOrAddSystem<eng::AudioSystem>().backend().audible()) {
        _sounds.RenderInBackground();
    }
}

AudioTrack* AudioModule::GetAudioTrack(const std::string& id) {
    // The table keeps the track alive, so the raw pointer holds until ResetSharedTables empties
    // it.
    auto found = AudioTable().find(id);
    return found == AudioTable().end() ? nullptr : found->second.get();
}

eng::AudioClipPtr AudioModule::GetAudioClipFromAudioTrack(const std::string& id,
                                                          const AudioTrack* track) {
    return track != nullptr && track->id == id ? track->clip : nullptr;
}

bool AudioModule::IsPlaying(const std::string& id) const {
    const AudioTrack* track = GetAudioTrack(id);
    if (track == nullptr) {
        return false;
    }
    // A source that is gone reads as null, so its sound counts as not playing and may be started
    // again.
    const eng::AudioSource* source = track->source.Get();
    return source != nullptr && source->isPlaying();
}

bool AudioModule::HasJob(const std::string& id) {
    const auto& jobs = JobTable();
    return std::any_of(jobs.begin(), jobs.end(),
                       [&](const RunningJob& job) { return job.id == id; });
}

void AudioModule::PlayAudio(const std::string& id, bool canReplayWhilePlaying, float cooldown,
                            float delay, bool fade) {
    if (!canReplayWhilePlaying && IsPlaying(id)) {
        return;
    }
    AddJob({AudioAction::Start, id, cooldown, delay, fade});
}

void AudioModule::PlayLoopAudio(const std::string& id, bool canReplayWhilePlaying, float cooldown,
                                float delay, bool fade) {
    if (!canReplayWhilePlaying && IsPlaying(id)) {
        return;
    }
    AddJob({AudioAction::StartLoop, id, cooldown, delay, fade});
}

void AudioModule::StopAudio(const std::string& id, float cooldown, float delay, bool fade) {
    // Without this guard, a stop for a track that has no live source would make RunAudioJob create
    // one just to stop it.
    if (IsPlaying(id)) {
        AddJob({AudioAction::Stop, id, cooldown, delay, fade});
    }
}

void AudioModule::PauseAudio(const std::string& id, float cooldown, float delay, bool fade) {
    AddJob({AudioAction::Pause, id, cooldown, delay, fade});
}

void AudioModule::RestartAudio(const std::string& id, float cooldown, float delay, bool fade) {
    AddJob({AudioAction::Restart, id, cooldown, delay, fade});
}

void AudioModule::RemoveJob(const std::string& id) {
    auto& jobs = JobTable();
    auto found =
        std::find_if(jobs.begin(), jobs.end(), [&](const RunningJob& job) { return job.id == id; });
    if (found == jobs.end()) {
        return;
    }
    // The handle is copied and the entry erased before the cancel. Cancelling can free the
    // routine's frame, whose JobEntryScope erases from this same table and would invalidate
    // `found`; in this order the scope finds nothing left to remove.
    const eng::CoroutineHandle handle = found->handle;
    jobs.erase(found);
    handle.Cancel();
}

void AudioModule::RemoveConflictingJobs(const std::string& id) {
    RemoveJob(id);
    const AudioTrack* track = GetAudioTrack(id);
    if (track == nullptr) {
        return;
    }
    const eng::AudioSource* source = track->source.Get();
    // The id is noted in the loop and removed after it, since RemoveJob erases from the vector
    // being walked. If tracks a and b share a source and a job for a is fading, a new job for b
    // ends that fade, so the two do not fight over the volume.
    std::string conflicting = AudioIds::AUDIO_NONE;
    for (const RunningJob& job : JobTable()) {
        const AudioTrack* other = GetAudioTrack(job.id);
        if (other == nullptr) {
            continue;
        }
        // The null check keeps two tracks that both lack a live source from counting as sharing
        // one.
        if (source != nullptr && other->source.Get() == source) {
            conflicting = job.id;
            break;
        }
    }
    if (conflicting != AudioIds::AUDIO_NONE) {
        RemoveJob(conflicting);
    }
}

void AudioModule::AddJob(const AudioJob& job) {
    RemoveConflictingJobs(job.id);
    const std::uint64_t serial = NextJobSerial();
    // Entered before the start because the routine can finish within its first step, and its scope
    // must find the entry to erase.
    JobTable().push_back({job.id, serial, {}});
    eng::CoroutineHandle handle = StartCoroutine(RunAudioJob(job, serial));
    // The entry is searched for again rather than kept by reference: an unfaded job never waits
    // for a frame, so its entry may already be gone and the vector changed.
    for (RunningJob& entry : JobTable()) {
        if (entry.id == job.id && entry.serial == serial) {
            entry.handle = handle;
        }
    }
}

const eng::AudioSourceSettings& AudioModule::TemplateFor(AudioType type) const {
    // Any type other than Music takes the sound template.
    return type == AudioType::Music ? _config->audioSourceMusic : _config->audioSourceSound;
}

eng::AudioSource& AudioModule::MakeSource(const std::string& name, AudioType type,
                                          eng::AudioClipPtr clip) {
    eng::GameObject& object = scene().CreateGameObject(name, &transform());
    auto& source = object.AddComponent<eng::AudioSource>();
    source.ApplySettings(TemplateFor(type));
    source.SetClip(std::move(clip));
    return source;
}

eng::AudioSource& AudioModule::CreateAudioSource(AudioTrack& track) {
    eng::AudioSource& source = MakeSource(track.id, track.type, track.clip);
    track.source = eng::WeakRef<eng::AudioSource>(&source);
    return source;
}

// The job is taken by value because the frame outlives AddJob's argument during a fade. Nothing
// suspends before the fade loop, so the raw track and source pointers are used only up to there.
eng::Task<void> AudioModule::RunAudioJob(AudioJob job, std::uint64_t serial) {
    JobEntryScope scope(job.id, serial);
    AudioTrack* track = GetAudioTrack(job.id);
    if (track == nullptr) {
        co_return;
    }
    eng::AudioSource* source = track->source.Get();
    if (source == nullptr) {
        source = &CreateAudioSource(*track);
    }
    // A shared source may still hold the clip of whichever track used it last.
    if (source->clip() != track->clip) {
        source->SetClip(track->clip);
    }
    // By default a fade rises from 0 to 1; a faded stop swaps the two ends.
    float initial = 0.0f;
    float target = 1.0f;
    auto play = [&] {
        // An unfaded start plays at full volume: a faded stop before it may have left the
        // source at 0, and nothing else would ever bring it back.
        if (!job.Fade) {
            source->SetVolume(1.0f);
        }
        if (job.Delay > 0.0f) {
            source->PlayDelayed(job.Delay);
        } else {
            source->Play();
        }
    };
    switch (job.Action) {
        case AudioAction::Start:
            // A cooldown of 0 or less neither checks nor moves readyTime. With a cooldown of 0.5,
            // a start at 10.0 sets readyTime to 10.5, so a start at 10.2 is refused and one at
            // 10.5 plays. The time is kept on the track and so outlasts the job.
            if (job.Cooldown <= 0.0f) {
                play();
            } else if (Now() >= track->readyTime) {
                play();
                track->readyTime = Now() + job.Cooldown;
            } else {
                // Refused by the cooldown: nothing changes, not even the volume.
                co_return;
            }
            break;
        case AudioAction::Pause:
            source->Pause();
            break;
        case AudioAction::Stop:
            // A faded stop leaves the source playing for now; Stop follows after the loop, once
            // the volume has reached 0.
            if (job.Fade) {
                initial = 1.0f;
                target = 0.0f;
            } else {
                source->Stop();
            }
            break;
        case AudioAction::Restart:
            source->Stop();
            if (!job.Fade) {
                source->SetVolume(1.0f);
            }
            source->Play();
            break;
        case AudioAction::StartLoop:
            source->SetLoop(true);
            if (!job.Fade) {
                source->SetVolume(1.0f);
            }
            source->Play();
            break;
    }
    if (!job.Fade) {
        co_return;
    }
    const eng::WeakRef<eng::AudioSource> alive(source);
    float timer = 0.0f;
    // The first pass runs in the same step as the action above, so a faded start is at volume 0
    // before any frame goes by.
    while (timer <= kFadeSeconds) {
        eng::AudioSource* current = alive.Get();
        if (current == nullptr) {
            co_return;
        }
        // The timer serves directly as the fraction, which holds because kFadeSeconds is 1;
        // another length would need a division here. At 0.25 s a start stands at 0 + 0.25 * 1 =
        // 0.25 and a stop at 1 + 0.25 * -1 = 0.75.
        current->SetVolume(initial + std::clamp(timer, 0.0f, 1.0f) * (target - initial));
        timer += eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    // Frames rarely land on exactly one second, so the end value is set outright. The source is
    // looked up again because it may have gone during the last wait.
    if (eng::AudioSource* current = alive.Get()) {
        current->SetVolume(target);
        if (job.Action == AudioAction::Stop) {
            current->Stop();
        }
    }
}

eng::AudioSource& AudioModule::CreateExpandableAudioSource(AudioTrack& track) {
    eng::AudioSource* own = track.source.Get();
    eng::GameObject& object = scene().CreateGameObject(track.id, &transform());
    auto& voice = object.AddComponent<eng::AudioSource>();
    // Takes over the settings of the track's own source if there is one; the template serves when
    // that source was not made yet or is gone.
    voice.ApplySettings(own != nullptr ? own->settings() : TemplateFor(track.type));
    voice.SetClip(track.clip);
    // Listed so that GetExpandableAudioSource can hand the voice out again once it is idle.
    ExpandableListAudio().emplace_back(&voice);
    return voice;
}

eng::AudioSource* AudioModule::GetExpandableAudioSource(const std::string& id) {
    AudioTrack* track = GetAudioTrack(id);
    if (track == nullptr) {
        return nullptr;
    }
    for (const eng::WeakRef<eng::AudioSource>& entry : ExpandableListAudio()) {
        eng::AudioSource* voice = entry.Get();
        // Voices are matched by clip, not by id, so tracks with the same clip share them. While
        // the only voice is busy a second call makes another; when both are idle, the earlier one
        // in the list is taken.
        if (voice != nullptr && !voice->isPlaying() && voice->clip() == track->clip) {
            return voice;
        }
    }
    return &CreateExpandableAudioSource(*track);
}

void AudioModule::PlayExpandableAudio(const std::string& id) {
    // No job is involved, so this neither cancels a fade on the track nor is cancelled by one. An
    // unknown id gives null and plays nothing.
    if (eng::AudioSource* voice = GetExpandableAudioSource(id)) {
        // A voice copied from the track's source may have taken the volume a faded stop
        // left there; like any unfaded start it plays at full volume.
        voice->SetVolume(1.0f);
        voice->Play();
    }
}

std::string AudioModule::GetUniqueId(const eng::GameObject* sender, const std::string& audioId) {
    // A sender with instance id 42 and the sound "pop" give "Audio_42_pop". Without a sender the
    // number is 0, so all such plays of one sound share a key.
    const std::uint64_t instance = sender != nullptr ? sender->InstanceId() : 0;
    return "Audio_" + std::to_string(instance) + "_" + audioId;
}

eng::AudioSource* AudioModule::IndividualSource(const std::string& key) {
    auto found = IndiviualAudioTable().find(key);
    // Null means either an unknown key or a source that no longer exists.
    return found == IndiviualAudioTable().end() ? nullptr : found->second.Get();
}

void AudioModule::PlayIndividualAudio(const AudioEvents::PlayIndividualAudioData& data) {
    AudioTrack* track = GetAudioTrack(data.id);
    if (track == nullptr) {
        return;  // no sound for an id without a track
    }
    const std::string key = GetUniqueId(data.sender, data.id);
    // An entry stays after its sound has ended by itself, so a replay also clears away the
    // finished source's object. The stop is started before the new source is stored, as it looks
    // up its source under the same key.
    if (IndiviualAudioTable().count(key) != 0) {
        // The request's fade applies to the old sound, over 0.1 s; the new one starts at once, so
        // the two overlap for that long.
        StopIndividualAudio({data.id, data.sender, data.fade, kIndividualReplayFade});
    }
    eng::AudioSource& source = MakeSource(key, track->type, track->clip);
    source.SetLoop(data.loop);
    source.Play();
    IndiviualAudioTable()[key] = eng::WeakRef<eng::AudioSource>(&source);
}

eng::Task<void> AudioModule::StopIndividualRoutine(std::string key, bool fade, float fadeDuration) {
    auto& table = IndiviualAudioTable();
    auto found = table.find(key);
    if (found == table.end()) {
        co_return;
    }
    // Remembers which source this stop is for, since the key may name a newer one by the time a
    // fade ends.
    const eng::WeakRef<eng::AudioSource> entry = found->second;
    // Frees the key unless a replay has put a new source under it meanwhile.
    auto forget = [&key, entry] {
        auto& current = IndiviualAudioTable();
        auto named = current.find(key);
        if (named != current.end() && named->second == entry) {
            current.erase(named);
        }
    };
    eng::AudioSource* source = entry.Get();
    // Covers a sound that has already ended: there is nothing to fade, but its object and key
    // still have to be cleared.
    if (source == nullptr || !source->isPlaying()) {
        if (source != nullptr) {
            DestroySourceObject(*source);
        }
        forget();
        co_return;
    }
    if (!fade) {
        source->Stop();
        DestroySourceObject(*source);
        forget();
        co_return;
    }
    // A looping sound that reaches its end during the fade is then not repeated.
    source->SetLoop(false);
    float timer = 0.0f;
    while (timer <= fadeDuration) {
        source = entry.Get();
        if (source == nullptr) {
            // The source went with its object during the fade: nothing is left to stop.
            forget();
            co_return;
        }
        // With a fade of 0.1 s, a timer of 0.05 gives a share of 0.5 and a volume of 0.5. A
        // duration of 0 still enters the loop once and goes straight to silence without dividing
        // by zero.
        const float share =
            fadeDuration > 0.0f ? std::clamp(timer / fadeDuration, 0.0f, 1.0f) : 1.0f;
        source->SetVolume(1.0f - share);
        timer += eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    if (source = entry.Get(); source != nullptr) {
        source->SetVolume(0.0f);
        source->Stop();
        DestroySourceObject(*source);
    }
    forget();
}

void AudioModule::StopIndividualAudio(const AudioEvents::StopIndividualAudioData& data) {
    const std::string key = GetUniqueId(data.sender, data.id);
    if (IndiviualAudioTable().count(key) == 0) {
        return;
    }
    // Uses the scene's runner instead of StartCoroutine, whose routines end with the module's
    // object; the fade can then finish and clear its key.
    scene().GetOrAddSystem<eng::CoroutineRunner>().Start(
        StopIndividualRoutine(key, data.fade, data.fadeDuration));
}

}  // namespace kyv
