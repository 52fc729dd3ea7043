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

/// A file to decode; each voice opens it again, so that what a resting stream holds is its name.
struct MixerStream final : Engine::AudioDevice::Stream {
    MixerStream(std::string_view name, std::filesystem::path file) : name(name), file(std::move(file)) {}
    std::string name;
    std::filesystem::path file;
};

using SteadyClock = std::chrono::steady_clock;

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

/// Holds the music slot from its start until it is destroyed or another stream takes the slot. Its position is the
/// frames that the device has taken since the first buffer that held the music, less the buffer that it is playing,
/// plus the time since that buffer was mixed, up to the buffer's length: smooth between buffers, held back when the
/// device stalls, and never backwards. The count goes on past the end, as time does.
class MixerAudio::StreamVoice final : public Voice {
public:
    StreamVoice(MixerAudio& device, Mix_Music* music, const Playback& playback)
        : _device(device), _music(music), _from(std::max(0.0, playback.fromSeconds)) {
        const std::scoped_lock lock(_device._streamLock);
        _device._streamVoice = this;
    }

    ~StreamVoice() override {
        bool holdsSlot = false;
        {
            const std::scoped_lock lock(_device._streamLock);
            holdsSlot = _device._streamVoice == this;
            if (holdsSlot)
                _device._streamVoice = nullptr;
        }
        if (holdsSlot)
            Mix_HaltMusic();
        Mix_FreeMusic(_music);
    }

    void SetVolume(float volume) override {
        bool holdsSlot = false;
        {
            const std::scoped_lock lock(_device._streamLock);
            holdsSlot = _device._streamVoice == this;
        }
        if (holdsSlot)
            Mix_VolumeMusic(Engine::Mathf::RoundToInt(Engine::Mathf::Clamp01(volume) * MIX_MAX_VOLUME));
    }

    std::optional<double> Position() const override {
        const std::scoped_lock lock(_device._streamLock);
        if (_bufferFrames > 0) {
            const double buffer = double(_bufferFrames) / SAMPLE_RATE;
            const double sinceMix = std::chrono::duration<double>(SteadyClock::now() - _mixedAt).count();
            const double heard =
                _from + double(_frames - _bufferFrames) / SAMPLE_RATE + std::clamp(sinceMix, 0.0, buffer);
            _reported = std::max(_reported, heard);
        }
        return std::max(_reported, _from);
    }

    /// On the device's thread, with the lock held.
    void Count(int frames, bool musicPlays, SteadyClock::time_point mixedAt) {
        _started = _started || musicPlays;
        if (!_started)
            return;
        _frames += frames;
        _bufferFrames = frames;
        _mixedAt = mixedAt;
    }

private:
    MixerAudio& _device;
    Mix_Music* _music;
    /// Seconds into the clip at the start.
    double _from;
    /// Frames at the device's rate since the start, those of the last buffer, and when that buffer was mixed.
    std::int64_t _frames = 0;
    int _bufferFrames = 0;
    SteadyClock::time_point _mixedAt;
    mutable double _reported = 0;
    bool _started = false;
};

void MixerAudio::AfterMix(void* device, std::uint8_t*, int bytes) {
    auto& self = *static_cast<MixerAudio*>(device);
    // Asked before the lock, which the main thread never holds while it calls the mixer. The mixer's lock is already
    // held on this thread, and it may be taken again.
    const bool musicPlays = Mix_PlayingMusic() != 0;
    const std::scoped_lock lock(self._streamLock);
    if (self._streamVoice)
        self._streamVoice->Count(bytes / BYTES_PER_FRAME, musicPlays, SteadyClock::now());
}

MixerAudio::MixerAudio() : _initialized(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    _open =
        _initialized && Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_S16SYS, SPEAKER_COUNT, BUFFER_FRAMES, nullptr, 0) == 0;
    if (_open) {
        Mix_AllocateChannels(CHANNEL_COUNT);
        Mix_SetPostMix(AfterMix, this);
    } else
        Engine::Log::Info("No sound: {}", SDL_GetError());
}

MixerAudio::~MixerAudio() {
    if (_open) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
    }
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

std::shared_ptr<const MixerAudio::Stream> MixerAudio::OpenStream(std::string_view name,
                                                                 const std::filesystem::path& file) {
    return _open ? std::make_shared<MixerStream>(name, file) : nullptr;
}

std::unique_ptr<MixerAudio::Voice> MixerAudio::PlayStream(std::shared_ptr<const Stream> stream,
                                                          const Playback& playback) {
    const auto& source = static_cast<const MixerStream&>(*stream);
    Mix_Music* music = Mix_LoadMUS(source.file.c_str());
    if (!music) {
        Engine::Log::Warning("The sound \"{}\" cannot be played: {}", source.name, Mix_GetError());
        return nullptr;
    }
    // The slot falls silent, and the voice holds it before the music starts, so that it counts from the first buffer
    // that holds this music. With no fade the start takes the position in the same step: not a frame before it is
    // heard.
    Mix_HaltMusic();
    auto voice = std::make_unique<StreamVoice>(*this, music, playback);
    voice->SetVolume(playback.volume);
    if (Mix_FadeInMusicPos(music, playback.loop ? -1 : 0, 0, std::max(0.0, playback.fromSeconds)) != 0) {
        Engine::Log::Warning("The sound \"{}\" cannot be played: {}", source.name, Mix_GetError());
        return nullptr;
    }
    return voice;
}

} // namespace Desktop
