/*
 * Records from the default microphone and passes the samples to the caller's sink. Open stores the
 * sink and starts the device, SDL then calls Deliver on its audio thread for each buffer, and
 * Close stops the device before it drops the sink.
 */
#include "host/sdl_capture.h"

#include "engine/base/log.h"

#include <SDL.h>

#include <utility>

namespace Desktop {

SdlCapture::SdlCapture() : _initialized(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}

SdlCapture::~SdlCapture() {
    Close();
    if (_initialized)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlCapture::HasDevice() const {
    return _initialized && SDL_GetNumAudioDevices(1) > 0;
}

bool SdlCapture::Open(int sampleRate, Sink sink) {
    Close();
    if (!_initialized)
        return false;
    // Stored before the device opens, since Deliver reads it from another thread without a lock.
    _sink = std::move(sink);
    const SDL_AudioSpec wanted{.freq = sampleRate,
                               .format = AUDIO_S16SYS,
                               .channels = 1,
                               .samples = 1024,
                               .callback = Deliver,
                               .userdata = this};
    SDL_AudioSpec obtained{};
    // With no changes allowed, SDL converts whatever the hardware gives, so Deliver gets 16-bit
    // mono at the wanted rate.
    _device = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    if (_device == 0) {
        Engine::Log::Warning("The microphone cannot be opened: {}", SDL_GetError());
        _sink = nullptr;
        return false;
    }
    // SDL opens devices paused; nothing is recorded until this call.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlCapture::Close() {
    // Closing waits for a callback under way, so none runs once this returns.
    if (const std::uint32_t device = std::exchange(_device, 0))
        SDL_CloseAudioDevice(device);
    _sink = nullptr;
}

void SdlCapture::Deliver(void* self, std::uint8_t* stream, int bytes) {
    const auto& capture = *static_cast<SdlCapture*>(self);
    // The sink gets a view of SDL's own buffer, valid only during the call: 2048 bytes are 1024
    // samples.
    if (capture._sink)
        capture._sink({reinterpret_cast<const std::int16_t*>(stream), std::size_t(bytes) / sizeof(std::int16_t)});
}

} // namespace Desktop
