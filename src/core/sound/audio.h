/// The app's interface sounds and background music. One instance, made on first use, survives scene loads. The music
/// restarts by itself after a short silence and fades out when it is switched off. Main thread only.
#pragma once

#include "core/sound/sound_catalog.h"
#include "engine/audio/audio_source.h"
#include "mathlib/numeric/easing/animated_entity.h"

#include <future>

namespace Orvane {

class Audio final : public Engine::Component {
public:
    /// What the screens decide. Each is optional.
    struct Dependencies {
        /// Unset counts as on.
        std::function<bool()> IsSoundsOn, IsMusicOn;
        /// Scales the one-shots; without it they play at VOLUME_SCALE.
        std::function<float()> CustomVolume;
        /// A catalogue to use in place of the packaged one, and the WAV file of one of its sounds by bare name.
        std::function<std::optional<std::string>()> GetExternalCatalog;
        std::function<std::optional<Engine::Bytes>(std::string_view name)> GetExternalAsset;
    };

    static constexpr float VOLUME_SCALE = 0.15f;

    static Dependencies& Hooks();
    static void Launch() { Instance(); }
    static Audio& Instance();

    /// Of the music, in 0..1: its own, which its fades move, before the ducking.
    static float Volume() { return Instance()._musicVolume; }
    static void SetVolume(float volume);
    /// The factor by which the music is lowered under a voice, in 0..1; 1, no lowering, by default. It scales the
    /// music's own volume and outlasts its fades and restarts, until it is set again or the scene is left.
    static float Ducking() { return Instance()._ducking; }
    static void SetDucking(float factor);
    static float InterfaceVolume() { return Instance()._interfaceSource->Volume(); }
    static void SetInterfaceVolume(float volume) { Instance()._interfaceSource->SetVolume(volume); }

    static void PlayClick() { Instance().PlayOneOfCategory("Buttons", true); }
    /// These two do nothing before the instance exists.
    static void PlayOneOfCategory(std::string_view category);
    static void PlayOneMusicOfCategory(std::string_view category);
    /// `name` is "<category>/<sound>". What is not a one-shot replaces the music.
    static void PlaySound(const std::string& name, bool oneShot) { Instance().PlaySoundInstance(name, oneShot); }
    static void StopMusic() { Instance()._backgroundSource->Stop(); }
    static void StopSound() { Instance()._interfaceSource->Stop(); }
    /// Reads the catalogue again, to take up an external one.
    static void SetExternalAudio() { Instance().Reload(); }

    bool playMusicAutomatically = true;

private:
    using Clip = std::shared_ptr<const Engine::AudioClip>;

    void OnCreate() override;
    void Update() override;
    void OnPause(bool paused) override;

    void Reload();
    void PlayOneOfCategory(std::string_view category, bool oneShot);
    void PlaySoundInstance(const std::string& name, bool oneShot);
    /// What loads the clip; it may be run on any thread.
    std::function<Clip()> ClipLoader(const std::string& name) const;
    void LoadSound(const std::string& name);
    void PlayLoadedMusic();

    void StartPlaying();
    void StopPlaying();
    void PlayNextMusic();
    void TurnSoundOff();
    void FadeIn();
    void ApplyMusicVolume();

    Engine::Handle<Engine::AudioSource> _backgroundSource, _interfaceSource;
    SoundCatalog _catalog;
    std::map<std::string, Clip> _oneShotClips;
    /// Valid while a piece is loading.
    std::future<Clip> _loadingMusic;
    MathLib::AnimatedFloat _volumeFade;
    float _musicVolume = 1, _ducking = 1;
    Engine::RoutineId _pendingFadeIn = 0;
    /// Seconds of silence so far.
    float _playerStoppedTime = 0;
    bool _useExternalAudio = false;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeAudioParts();

} // namespace Orvane
