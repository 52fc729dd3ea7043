/// A sound device that only writes down what it was asked to play.
#pragma once

#include "engine/host/audio_device.h"

#include <deque>
#include <string>

namespace Testing {

class ScriptedAudio final : public Engine::AudioDevice {
public:
    struct Played {
        std::string name;
        /// The volume follows the voice's.
        Playback playback;
        bool stopped = false;
    };

    std::shared_ptr<const Sound> Load(std::string_view name, std::span<const std::uint8_t>) override {
        return std::make_shared<NamedSound>(name);
    }
    std::unique_ptr<Voice> Play(std::shared_ptr<const Sound> sound, const Playback& playback) override {
        played.push_back({static_cast<const NamedSound&>(*sound).name, playback});
        return std::make_unique<RecordedVoice>(played.back());
    }

    /// Oldest first. Voices refer to their entries, so do not remove any.
    std::deque<Played> played;

private:
    struct NamedSound final : Sound {
        explicit NamedSound(std::string_view name) : name(name) {}
        std::string name;
    };
    struct RecordedVoice final : Voice {
        explicit RecordedVoice(Played& record) : record(record) {}
        ~RecordedVoice() override { record.stopped = true; }
        void SetVolume(float volume) override { record.playback.volume = volume; }
        Played& record;
    };
};

} // namespace Testing
