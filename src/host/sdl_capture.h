/// The default microphone through SDL. The device is open only between Open and Close.
#pragma once

#include "engine/host/audio_capture.h"

#include <cstdint>

namespace Desktop {

class SdlCapture final : public Engine::AudioCapture {
public:
    SdlCapture();
    ~SdlCapture() override;
    SdlCapture(const SdlCapture&) = delete;
    SdlCapture& operator=(const SdlCapture&) = delete;

    bool HasDevice() const override;
    bool Open(int sampleRate, Sink sink) override;
    void Close() override;
    bool IsOpen() const override { return _device != 0; }

private:
    static void Deliver(void* self, std::uint8_t* stream, int bytes);

    bool _initialized;
    /// SDL's number for the open device; 0 while closed.
    std::uint32_t _device = 0;
    Sink _sink;
};

} // namespace Desktop
