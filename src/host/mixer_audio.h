/// Sound through SDL2_mixer: sounds on its channels, and the one stream of the moment in its music slot, from which the
/// stream's voice counts the frames that the device takes. Without a sound device everything loads as silence.
#pragma once

#include "engine/host/audio_device.h"

#include <bitset>
#include <chrono>
#include <mutex>

namespace Desktop {

class MixerAudio final : public Engine::AudioDevice {
public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    std::shared_ptr<const Sound> Load(std::string_view name, std::span<const std::uint8_t> wav) override;
    std::unique_ptr<Voice> Play(std::shared_ptr<const Sound> sound, const Playback& playback) override;
    std::shared_ptr<const Stream> OpenStream(std::string_view name, const std::filesystem::path& file) override;
    std::unique_ptr<Voice> PlayStream(std::shared_ptr<const Stream> stream, const Playback& playback) override;

private:
    class ChannelVoice;
    class StreamVoice;

    /// Runs on the device's thread after each buffer is mixed.
    static void AfterMix(void* device, std::uint8_t* samples, int bytes);

    static constexpr int CHANNEL_COUNT = 32;

    /// A channel belongs to its voice until that is destroyed, even after the sound has ended.
    std::bitset<CHANNEL_COUNT> _taken;
    /// Guards the stream voice that holds the music slot, and its count; taken by the device's thread, so nothing that
    /// waits for the device may be called while holding it.
    std::mutex _streamLock;
    StreamVoice* _streamVoice = nullptr;
    bool _initialized = false;
    bool _open = false;
};

} // namespace Desktop
