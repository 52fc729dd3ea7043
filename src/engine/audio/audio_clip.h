/// A sound that is ready to play: a short one read whole from a WAV file, or a long one (narration) that stays
/// compressed in its Ogg Vorbis file and is decoded as it plays. Immutable.
#pragma once

#include "engine/base/files.h"
#include "engine/host/audio_device.h"

namespace Engine {

class AudioClip {
public:
    /// A packaged resource ("Sounds/Buttons/tick" or "Voice/audio01"), a ".wav" file or else an ".ogg" one; null
    /// when it is missing or unusable. Any thread.
    static std::shared_ptr<const AudioClip> Load(std::string_view name);
    /// Null, with a warning, for what is not a WAV file. Any thread.
    static std::shared_ptr<const AudioClip> FromWav(std::string_view name, std::span<const std::uint8_t> wav);
    /// Null, with a warning, for what is not an Ogg Vorbis file with samples. Only the headers and the last page
    /// are read here; the file must stay in place while the clip lives. Any thread.
    static std::shared_ptr<const AudioClip> OpenOgg(std::string_view name, const std::filesystem::path& file);

    AudioClip(double length, std::shared_ptr<const AudioDevice::Sound> sound)
        : _length(length), _sound(std::move(sound)) {}
    AudioClip(double length, std::shared_ptr<const AudioDevice::Stream> stream)
        : _length(length), _stream(std::move(stream)), _streamed(true) {}

    /// Seconds, above 0; for a stream, its samples over its rate.
    double Length() const { return _length; }
    /// Whether it is decoded as it plays; its voices then tell their position.
    bool IsStreamed() const { return _streamed; }
    /// Null when the host cannot play it.
    std::unique_ptr<AudioDevice::Voice> Play(const AudioDevice::Playback& playback) const;

private:
    double _length;
    std::shared_ptr<const AudioDevice::Sound> _sound;
    std::shared_ptr<const AudioDevice::Stream> _stream;
    bool _streamed = false;
};

} // namespace Engine
