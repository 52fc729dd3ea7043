/// Plays one clip that can loop, pause and seek, and any number of one-shots on top of it. Sound has no place in
/// space. The source stops when it is disabled, and its clip rests while the application is paused. A streamed clip's
/// position is what its voice has played, so that what follows it keeps time with the listener; without a device,
/// and for other clips, it is kept by the host's clock.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace Engine {

class AudioSource final : public Component {
public:
    const AudioClip* Clip() const { return _clip.get(); }
    /// Stops the old clip.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    /// Clamped to 0..1; also scales the one-shots.
    void SetVolume(float volume);

    /// From the present position; from the start when the clip plays already or has ended.
    void Play();
    void Pause();
    /// Rewinds, and silences the one-shots too.
    void Stop();
    /// Of the clip, not of the one-shots.
    bool IsPlaying() const;

    /// Seconds into the clip. While a clip plays it never runs backwards, unless it loops and starts over.
    double Position() const;
    void Seek(double seconds);

    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);

private:
    struct OneShot {
        std::unique_ptr<AudioDevice::Voice> voice;
        float volumeScale = 1;
        double endsAt = 0;
    };

    void OnDisable() override { Stop(); }
    void OnPause(bool paused) override;

    void StartVoice();
    double Elapsed() const;

    std::shared_ptr<const AudioClip> _clip;
    std::unique_ptr<AudioDevice::Voice> _voice;
    std::vector<OneShot> _oneShots;
    /// The position when the clip last started or came to rest, and the host's time of that start.
    double _position = 0;
    std::optional<double> _startedAt;
    float _volume = 1;
    bool _loop = false;
    bool _resumeWithApplication = false;
};

} // namespace Engine
