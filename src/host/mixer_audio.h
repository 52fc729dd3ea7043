/// Sound through SDL2_mixer. Without a sound device everything loads as silence.
#pragma once

#include "engine/host/audio_device.h"

#include <bitset>

namespace Desktop {

class MixerAudio final : public Engine::AudioDevice {
public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    std::shared_ptr<const Sound> Load(std::string_view name, std::span<const std::uint8_t> wav) override;
    std::unique_ptr<Voice> Play(std::shared_ptr<const Sound> sound, const Playback& playback) override;

private:
    class ChannelVoice;

    static constexpr int CHANNEL_COUNT = 32;

    /// A channel belongs to its voice until that is destroyed, even after the sound has ended.
    std::bitset<CHANNEL_COUNT> _taken;
    bool _initialized = false;
    bool _open = false;
};

} // namespace Desktop
