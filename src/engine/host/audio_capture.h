/// The host's microphone.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace Engine {

class AudioCapture {
public:
    /// Mono 16-bit samples, on a thread of the capture's own.
    using Sink = std::function<void(std::span<const std::int16_t> samples)>;

    virtual ~AudioCapture() = default;

    /// Whether the machine has a microphone to open.
    virtual bool HasDevice() const = 0;
    /// Starts hearing at `sampleRate` samples a second; false when there is no microphone or it cannot be opened.
    /// Opening an open capture closes it first.
    virtual bool Open(int sampleRate, Sink sink) = 0;
    /// No samples arrive once it returns. Closing a closed capture is harmless.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

} // namespace Engine
