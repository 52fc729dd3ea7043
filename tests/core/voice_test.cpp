#include "bake/movies/voice_track.h"
#include "core/core_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "host/mixer_audio.h"
#include "support/basics/mutator.h"

#include <chrono>
#include <cmath>
#include <malloc.h>
#include <set>
#include <thread>

using namespace Orvane;
using Engine::AudioClip;
using Engine::AudioSource;

namespace {

constexpr int RATE = 48000;
constexpr int BITS_PER_SECOND = 48000;

/// A quiet 440 Hz tone after `silence` samples, as the narration is stored: Ogg Vorbis, mono, 48 kHz.
std::string Tone(std::int64_t samples, std::int64_t silence = 0) {
    std::vector<float> tone(static_cast<std::size_t>(samples));
    for (auto i = std::size_t(silence); i < tone.size(); ++i)
        tone[i] = 0.3f * float(std::sin(2 * M_PI * 440 * double(i) / RATE));
    const Engine::Bytes ogg = Bake::EncodeVorbis(tone, RATE, BITS_PER_SECOND, 1);
    return {ogg.begin(), ogg.end()};
}

/// Waits that long on the machine's own clock, on which the device plays.
void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

/// Polls for up to two seconds of the machine's time.
bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i)
        Sleep(0.002);
    return done();
}

/// What the heap holds, mapped blocks included.
std::size_t HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

class Voice : public Testing::CoreFixture {
protected:
    /// 2.5 s and one sample, so that a length taken from the wrong place shows.
    static constexpr std::int64_t SAMPLES = 2 * RATE + RATE / 2 + 1;

    Voice() { Package("resources/Voice/audio01.ogg", Tone(SAMPLES)); }

    AudioSource& Source(std::string_view clip = "Voice/audio01") {
        auto& source = Engine::SceneObject::Create("Voice").AddComponent<AudioSource>();
        source.SetClip(AudioClip::Load(clip));
        return source;
    }

    /// A device on SDL's thread that plays nowhere; `driver` is "dummy" or "disk". It lasts until the sources that
    /// play on it are gone, as the app's device outlasts every scene.
    void OpenDevice(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", (host.home / "output.raw").c_str(), 1);
        _device = std::make_unique<Desktop::MixerAudio>();
        host.services.audio = _device.get();
    }

    void TearDown() override {
        while (Engine::SceneObject* voice = Engine::Scene::Find("Voice"))
            voice->DestroyImmediate();
        _device.reset();
        host.services.audio = &host.audio;
    }

private:
    std::unique_ptr<Desktop::MixerAudio> _device;
};

} // namespace

TEST_F(Voice, AnOggClipStreamsWithItsExactLength) {
    const auto clip = AudioClip::Load("Voice/audio01");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsStreamed());
    EXPECT_DOUBLE_EQ(clip->Length(), double(SAMPLES) / RATE);

    AudioSource& source = Source();
    source.Play();
    ASSERT_EQ(host.audio.streams.size(), 1);
    EXPECT_EQ(host.audio.streams[0].name, "Voice/audio01");
    EXPECT_TRUE(host.audio.played.empty());
}

TEST_F(Voice, ThePositionFollowsAStreamThatStallsOrJumps) {
    AudioSource& source = Source();
    source.Play();
    driver.Wait(1);
    EXPECT_NEAR(source.Position(), 1, 1e-9);

    auto& stream = host.audio.streams.back();
    stream.Stall();
    driver.Wait(1);
    EXPECT_NEAR(source.Position(), 1, 1e-9);
    EXPECT_TRUE(source.IsPlaying());

    stream.JumpTo(2);
    EXPECT_NEAR(source.Position(), 2, 1e-9);
    stream.Run();
    driver.Wait(1);
    EXPECT_NEAR(source.Position(), source.Clip()->Length(), 1e-9);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Voice, PausingAndSeekingKeepThePlace) {
    AudioSource& source = Source();
    source.Play();
    driver.Wait(0.5);
    source.Pause();
    EXPECT_TRUE(host.audio.streams.back().stopped);
    driver.Wait(1);
    EXPECT_NEAR(source.Position(), 0.5, 1e-9);
    source.Play();
    EXPECT_NEAR(host.audio.streams.back().playback.fromSeconds, 0.5, 1e-9);

    source.Seek(2);
    EXPECT_NEAR(host.audio.streams.back().playback.fromSeconds, 2, 1e-9);
    EXPECT_TRUE(source.IsPlaying());
    source.Pause();
    source.Seek(1.25);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Position(), 1.25, 1e-9);
}

TEST_F(Voice, WhatIsNotOggVorbisIsRefused) {
    const std::string ogg = Tone(RATE / 10);
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"empty", ""}, {"cut", ogg.substr(0, 40)}, {"wav", "RIFF....WAVEfmt "}, {"text", std::string(100, 'x')}}) {
        Package("resources/Voice/" + name + ".ogg", bytes);
        EXPECT_EQ(AudioClip::Load("Voice/" + name), nullptr) << name;
    }
    // Bytes after the end that begin like a page, with the stream's own serial number, are not taken for one.
    const std::string trailed = ogg + ogg.substr(0, 27) + std::string(300, '\xff');
    Package("resources/Voice/trailed.ogg", trailed);
    ASSERT_NE(AudioClip::Load("Voice/trailed"), nullptr);
    EXPECT_DOUBLE_EQ(AudioClip::Load("Voice/trailed")->Length(), 0.1);

    Testing::Mutator mutate(18);
    for (int round = 0; round < Testing::MutationRounds(200); ++round) {
        const Engine::Bytes damaged = mutate(Engine::Bytes(ogg.begin(), ogg.end()));
        Package("resources/Voice/damaged.ogg", std::string(damaged.begin(), damaged.end()));
        if (const auto clip = AudioClip::Load("Voice/damaged")) {
            EXPECT_GT(clip->Length(), 0);
        }
    }
}

TEST_F(Voice, APlayingStreamOnARealDeviceMovesSmoothlyAndKeepsItsPlace) {
    OpenDevice("dummy");
    AudioSource& source = Source();
    const auto started = std::chrono::steady_clock::now();
    source.Play();
    const auto secondsSince = [](auto start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double last = 0;
    std::set<double> seen;
    auto readAt = started;
    while (secondsSince(started) < 0.4) {
        const double position = source.Position();
        // Never backwards, and never faster than time.
        EXPECT_GE(position, last);
        EXPECT_LE(position - last, secondsSince(readAt) + 0.001);
        readAt = std::chrono::steady_clock::now();
        seen.insert(position);
        last = position;
        Sleep(0.002);
    }
    // Behind the clock by about what the device buffers, and smooth: more values than the 17 buffers of 23 ms.
    EXPECT_NEAR(source.Position(), secondsSince(started), 0.1);
    EXPECT_GT(seen.size(), 2 * 17);

    source.Pause();
    const double kept = source.Position();
    Sleep(0.2);
    EXPECT_EQ(source.Position(), kept);
    source.Play();
    EXPECT_GE(source.Position(), kept);
    EXPECT_LT(source.Position(), kept + 0.05);

    source.Seek(2.4);
    EXPECT_TRUE(WaitFor([&] { return !source.IsPlaying(); }));
    EXPECT_DOUBLE_EQ(source.Position(), source.Clip()->Length());
}

TEST_F(Voice, TheDiskDriverHearsWhereTheVoiceWasSought) {
    Package("resources/Voice/late.ogg", Tone(SAMPLES, 2 * RATE));
    OpenDevice("disk");
    AudioSource& source = Source("Voice/late");
    source.Seek(2);
    source.SetVolume(0.5f);
    source.Play();
    const auto output = host.home / "output.raw";
    ASSERT_TRUE(WaitFor([&] { return source.Position() > 2.2; }));
    EXPECT_TRUE(source.IsPlaying());
    const Engine::Bytes bytes = Engine::Files::ReadBytes(output).value_or(Engine::Bytes());
    int loudest = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        loudest = std::max(loudest, std::abs(int(std::int16_t(bytes[i] | bytes[i + 1] << 8))));
    // The tone after two seconds of silence, at 0.3 of full scale and half the volume.
    EXPECT_NEAR(loudest, 0.15 * 32767, 0.03 * 32767);
}

TEST_F(Voice, WithoutASoundDeviceTheVoiceGoesOnSilently) {
    OpenDevice("none-such");
    AudioSource& source = Source();
    ASSERT_NE(source.Clip(), nullptr);
    source.Play();
    driver.Wait(1);
    EXPECT_NEAR(source.Position(), 1, 1e-9);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(Voice, ALongClipHoldsLittleMemoryWhilePlaying) {
    constexpr double SECONDS = 60;
    Package("resources/Voice/audio08.ogg", Tone(std::int64_t(SECONDS * RATE)));
    OpenDevice("dummy");
    const std::size_t before = HeapBytes();
    AudioSource& source = Source("Voice/audio08");
    source.Play();
    Sleep(0.2);
    const std::size_t held = HeapBytes() - std::min(HeapBytes(), before);
    RecordProperty("bytes_held", std::to_string(held));
    // Decoded whole, as the sounds are, it would be 44.1 kHz stereo: 10.6 MB.
    EXPECT_LT(held, 512 * 1024) << held;
    EXPECT_GT(source.Position(), 0.1);
}
