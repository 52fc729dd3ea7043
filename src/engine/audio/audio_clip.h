/// A sound that is ready to play, read from a WAV file. Immutable.
#pragma once

#include "engine/base/files.h"
#include "engine/host/audio_device.h"

namespace Engine {

class AudioClip {
public:
    /// A packaged resource ("Sounds/Buttons/tick"); null when it is missing. Any thread.
    static std::shared_ptr<const AudioClip> Load(std::string_view name);
    /// Null, with a warning, for what is not a WAV file. Any thread.
    static std::shared_ptr<const AudioClip> FromWav(std::string_view name, std::span<const std::uint8_t> wav);

    AudioClip(double length, std::shared_ptr<const AudioDevice::Sound> sound)
        : _length(length), _sound(std::move(sound)) {}

    /// Seconds, above 0.
    double Length() const { return _length; }
    /// Null when the host cannot play it.
    std::unique_ptr<AudioDevice::Voice> Play(const AudioDevice::Playback& playback) const;

private:
    double _length;
    std::shared_ptr<const AudioDevice::Sound> _sound;
};

} // namespace Engine
