/// The host's sound output. The engine keeps the time of what plays, so a host without a device only has to be silent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace Engine {

class AudioDevice {
public:
    /// A clip in the form that the device mixes.
    class Sound {
    public:
        virtual ~Sound() = default;
    };

    /// A long clip that stays compressed in its file and is decoded while it plays.
    class Stream {
    public:
        virtual ~Stream() = default;
    };

    /// One playing of a sound or a stream. It falls silent when destroyed, which must happen before the device is.
    class Voice {
    public:
        virtual ~Voice() = default;
        virtual void SetVolume(float volume) = 0;
        /// Seconds into the clip that the listener hears now, counted from the start of the clip (past its end when
        /// it loops or has ended), and never less than at the last call. None when the device does not follow what it
        /// plays: the engine then keeps the time by its clock. Main thread.
        virtual std::optional<double> Position() const { return std::nullopt; }
    };

    struct Playback {
        /// In 0..1.
        float volume = 1;
        bool loop = false;
        double fromSeconds = 0;
    };

    virtual ~AudioDevice() = default;

    /// From the bytes of a WAV file, on any thread. Null when it cannot be played.
    virtual std::shared_ptr<const Sound> Load(std::string_view name, std::span<const std::uint8_t> wav) = 0;
    /// Null when no more voices can be mixed.
    virtual std::unique_ptr<Voice> Play(std::shared_ptr<const Sound> sound, const Playback& playback) = 0;

    /// An Ogg Vorbis file, which must stay in place while the stream lives. Any thread. Null when it cannot be played.
    virtual std::shared_ptr<const Stream> OpenStream(std::string_view name, const std::filesystem::path& file) = 0;
    /// A stream voice follows what it plays. One stream is heard at a time: a new one silences the one before, whose
    /// position then stands still. Null when the stream cannot be played.
    virtual std::unique_ptr<Voice> PlayStream(std::shared_ptr<const Stream> stream, const Playback& playback) = 0;
};

} // namespace Engine
