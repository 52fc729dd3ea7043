#include "host/mixer_audio.h"

#include "engine/base/log.h"
#include "engine/base/mathf.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <vector>

namespace Desktop {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int SPEAKER_COUNT = 2;
constexpr int BYTES_PER_FRAME = SPEAKER_COUNT * sizeof(Sint16);
constexpr int BUFFER_FRAMES = 1024;

/// Samples in the device's format.
struct MixerSound final : Engine::AudioDevice::Sound {
    std::vector<Uint8> samples;
};

} // namespace

class MixerAudio::ChannelVoice final : public Voice {
public:
    ChannelVoice(MixerAudio& device, int channel, std::shared_ptr<const MixerSound> sound, const Playback& playback)
        : _device(device), _channel(channel), _sound(std::move(sound)) {
        const auto frame = std::size_t(std::max(0, Engine::Mathf::ToInt(playback.fromSeconds * SAMPLE_RATE)));
        const std::size_t offset = std::min(frame * BYTES_PER_FRAME, _sound->samples.size());
        std::span<const Uint8> samples = std::span(_sound->samples).subspan(offset);
        // The mixer loops whole chunks only, so a loop that starts midway plays a rotated copy.
        if (playback.loop && offset > 0) {
            _rotated = _sound->samples;
            std::ranges::rotate(_rotated, _rotated.begin() + std::ptrdiff_t(offset));
            samples = _rotated;
        }
        _chunk = {.abuf = const_cast<Uint8*>(samples.data()), .alen = Uint32(samples.size()), .volume = MIX_MAX_VOLUME};

        _device._taken.set(_channel);
        SetVolume(playback.volume);
        Mix_PlayChannel(_channel, &_chunk, playback.loop ? -1 : 0);
    }

    ~ChannelVoice() override {
        Mix_HaltChannel(_channel);
        _device._taken.reset(_channel);
    }

    void SetVolume(float volume) override { Mix_Volume(_channel, Engine::Mathf::RoundToInt(volume * MIX_MAX_VOLUME)); }

private:
    MixerAudio& _device;
    int _channel;
    std::shared_ptr<const MixerSound> _sound;
    std::vector<Uint8> _rotated;
    Mix_Chunk _chunk{};
};

MixerAudio::MixerAudio() : _initialized(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    _open =
        _initialized && Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_S16SYS, SPEAKER_COUNT, BUFFER_FRAMES, nullptr, 0) == 0;
    if (_open)
        Mix_AllocateChannels(CHANNEL_COUNT);
    else
        Engine::Log::Info("No sound: {}", SDL_GetError());
}

MixerAudio::~MixerAudio() {
    if (_open)
        Mix_CloseAudio();
    if (_initialized)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const MixerAudio::Sound> MixerAudio::Load(std::string_view name, std::span<const std::uint8_t> wav) {
    if (!_open)
        return nullptr;
    const std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1), Mix_FreeChunk);
    if (!chunk) {
        Engine::Log::Warning("The sound \"{}\" cannot be played: {}", name, Mix_GetError());
        return nullptr;
    }
    // A copy, since a chunk must not outlive the device and a clip may.
    auto sound = std::make_shared<MixerSound>();
    sound->samples.assign(chunk->abuf, chunk->abuf + chunk->alen);
    return sound;
}

std::unique_ptr<MixerAudio::Voice> MixerAudio::Play(std::shared_ptr<const Sound> sound, const Playback& playback) {
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel)
        if (!_taken[channel])
            return std::make_unique<ChannelVoice>(*this, channel, std::static_pointer_cast<const MixerSound>(sound),
                                                  playback);
    return nullptr;
}

} // namespace Desktop
