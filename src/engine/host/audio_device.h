/// The host's sound output. The engine keeps the time of what plays, so a host without a device only has to be silent.
#pragma once

#include <cstdint>
#include <memory>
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

    /// One playing of a sound. It falls silent when destroyed, which must happen before the device is.
    class Voice {
    public:
        virtual ~Voice() = default;
        virtual void SetVolume(float volume) = 0;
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
};

} // namespace Engine
