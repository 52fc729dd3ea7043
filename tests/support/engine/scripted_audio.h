/// A sound device that only writes down what it was asked to play. Its streams run by the test's clock, and a test can
/// hold one still or move it, as a device that stalls or skips would.
#pragma once

#include "engine/host/audio_device.h"
#include "engine/host/clock.h"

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

    /// One playing of a stream: from `playback.fromSeconds`, at the clock's pace until it is stalled.
    struct Streamed : Played {
        /// Holds the position where it is, as a device that takes no samples.
        void Stall() {
            base = Position();
            runningSince.reset();
        }
        /// Moves on from where it stands.
        void Run() { runningSince = clock->Seconds(); }
        /// Takes the position there, and moves on from it unless stalled.
        void JumpTo(double seconds) {
            base = seconds;
            if (runningSince)
                runningSince = clock->Seconds();
        }
        double Position() const { return base + (runningSince ? clock->Seconds() - *runningSince : 0); }

        const Engine::Clock* clock = nullptr;
        double base = 0;
        std::optional<double> runningSince;
    };

    explicit ScriptedAudio(const Engine::Clock& clock) : _clock(clock) {}

    std::shared_ptr<const Sound> Load(std::string_view name, std::span<const std::uint8_t>) override {
        return std::make_shared<NamedSound>(name);
    }
    std::unique_ptr<Voice> Play(std::shared_ptr<const Sound> sound, const Playback& playback) override {
        played.push_back({static_cast<const NamedSound&>(*sound).name, playback});
        return std::make_unique<RecordedVoice>(played.back());
    }
    std::shared_ptr<const Stream> OpenStream(std::string_view name, const std::filesystem::path&) override {
        return std::make_shared<NamedStream>(name);
    }
    std::unique_ptr<Voice> PlayStream(std::shared_ptr<const Stream> stream, const Playback& playback) override {
        Streamed& record = streams.emplace_back();
        static_cast<Played&>(record) = {static_cast<const NamedStream&>(*stream).name, playback};
        record.clock = &_clock;
        record.base = playback.fromSeconds;
        record.Run();
        return std::make_unique<StreamVoice>(record);
    }

    /// Oldest first. Voices refer to their entries, so do not remove any.
    std::deque<Played> played;
    std::deque<Streamed> streams;

private:
    struct NamedSound final : Sound {
        explicit NamedSound(std::string_view name) : name(name) {}
        std::string name;
    };
    struct NamedStream final : Stream {
        explicit NamedStream(std::string_view name) : name(name) {}
        std::string name;
    };
    struct RecordedVoice final : Voice {
        explicit RecordedVoice(Played& record) : record(record) {}
        ~RecordedVoice() override { record.stopped = true; }
        void SetVolume(float volume) override { record.playback.volume = volume; }
        Played& record;
    };
    struct StreamVoice final : Voice {
        explicit StreamVoice(Streamed& record) : record(record) {}
        ~StreamVoice() override { record.stopped = true; }
        void SetVolume(float volume) override { record.playback.volume = volume; }
        std::optional<double> Position() const override { return record.Position(); }
        Streamed& record;
    };

    const Engine::Clock& _clock;
};

} // namespace Testing
