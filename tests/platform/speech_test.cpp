/*
 * Follows speech from the facade down to sound. The fixture tests run the implementations against
 * a scripted host and check which requests reach its speech engine and what its audio plays; the
 * samples come back later, so the app is stepped before the result is read. The Espeak tests judge
 * real samples by their length and loudness. The last test joins the real synthesizer and the real
 * mixer, has SDL write the output to a file, and looks for the word in there.
 */
#include "engine/base/files.h"
#include "host/espeak_synthesizer.h"
#include "host/mixer_audio.h"
#include "platform/speech/text_to_speech.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gmock/gmock.h>

using namespace Orvane;

namespace {

class Speech : public testing::Test {
protected:
    Speech() { Testing::Runs::Platform(); }

    Testing::EngineDriver app;
    Testing::ScriptedHost& host = app.Host();
};

double Seconds(const Engine::SpokenSamples& spoken) {
    // Without a sample rate there is no length, and the check also avoids a division by zero.
    return spoken.sampleRate > 0 ? double(spoken.samples.size()) / spoken.sampleRate : 0;
}

// Works in int, because the lowest 16-bit sample, -32768, has no positive counterpart in 16 bits.
int Loudest(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (const std::int16_t sample : samples)
        loudest = std::max(loudest, std::abs(int(sample)));
    return loudest;
}

} // namespace

TEST_F(Speech, TheFakeKeepsItsSettingsBehindTheFacade) {
    TextToSpeech speech(std::make_unique<TextToSpeechFakeImpl>());
    EXPECT_EQ(speech.SpeechRate(), 1);
    EXPECT_EQ(speech.Pitch(), 1);
    EXPECT_EQ(speech.Volume(), 1);
    speech.SetSpeechRate(0.5f);
    speech.SetPitch(2);
    speech.SetVolume(0.25f);
    speech.Speak("Jupiter", "en");
    EXPECT_EQ(speech.SpeechRate(), 0.5f);
    EXPECT_EQ(speech.Pitch(), 2);
    EXPECT_EQ(speech.Volume(), 0.25f);
    EXPECT_TRUE(speech.IsAvailable());
    // The fake keeps its settings to itself: speaking through it sends the host nothing.
    EXPECT_TRUE(host.speech.Requests().empty());
}

TEST_F(Speech, TheDeviceForwardsItsSettingsAndPlaysWhatItHears) {
    TextToSpeechAndroidImpl speech;
    EXPECT_TRUE(speech.IsAvailable());
    EXPECT_EQ(speech.SpeechRate(), 1);
    speech.SetSpeechRate(0.5f);
    speech.SetPitch(1.5f);
    speech.SetVolume(0.25f);
    // An empty text is not passed on, so only one request is expected below.
    speech.Speak("", "en-US");
    speech.Speak("Jupiter", "en-US");
    ASSERT_TRUE(app.StepUntil([&] { return !host.audio.played.empty(); }));
    const auto requests = host.speech.Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].text, "Jupiter");
    EXPECT_EQ(requests[0].language, "en-US");
    // Rate and pitch travel with the request, while the volume is applied when the samples are
    // played.
    EXPECT_EQ(requests[0].rate, 0.5f);
    EXPECT_EQ(requests[0].pitch, 1.5f);
    EXPECT_EQ(host.audio.played[0].name, "TextToSpeech");
    EXPECT_EQ(host.audio.played[0].playback.volume, 0.25f);
    // Reaches the sound that has already been started, not just the next one.
    speech.SetVolume(1);
    EXPECT_EQ(host.audio.played[0].playback.volume, 1);
}

TEST_F(Speech, AfterDisposalNothingIsSpokenOrHeard) {
    TextToSpeechAndroidImpl speech;
    speech.Speak("Saturn", "en");
    // Disposed before the samples come back: they must not be heard.
    speech.Dispose();
    // Disposing twice must do no harm.
    speech.Dispose();
    EXPECT_TRUE(speech.IsDisposed());
    speech.Speak("Mars", "en");
    speech.SetSpeechRate(2);
    app.Step(30);
    EXPECT_TRUE(host.audio.played.empty());
    // The first word may or may not have been sent before the disposal. The second must never be.
    EXPECT_LE(host.speech.Requests().size(), 1);
    // After disposal the settings read 0, and the rate set above is ignored.
    EXPECT_EQ(speech.SpeechRate(), 0);
    EXPECT_EQ(speech.Pitch(), 0);
    EXPECT_EQ(speech.Volume(), 0);
}

TEST_F(Speech, AHostWithoutAnEngineSpeaksNothing) {
    host.services.speech = nullptr;
    TextToSpeech speech(std::make_unique<TextToSpeechAndroidImpl>());
    speech.Speak("Venus", "en");
    app.Step(10);
    EXPECT_TRUE(host.audio.played.empty());
    // The implementation reports itself available even where the host has no engine, so a caller
    // cannot tell the two apart by this.
    EXPECT_TRUE(speech.IsAvailable());
}

TEST(Espeak, SpeaksAWordInAnyLanguageAndSlowerAtALowerRate) {
    Desktop::EspeakSynthesizer engine;
    const Engine::SpokenSamples normal = engine.Synthesize({.text = "Jupiter", .language = "en-US"});
    EXPECT_GT(Loudest(normal.samples), 3000);
    EXPECT_THAT(Seconds(normal), testing::AllOf(testing::Gt(0.3), testing::Lt(2.0)));

    const Engine::SpokenSamples slow = engine.Synthesize({.text = "Jupiter", .language = "en-US", .rate = 0.5f});
    // Half the rate would ideally take twice as long. The factor of 1.4 leaves room for parts that
    // do not stretch evenly.
    EXPECT_GT(Seconds(slow), 1.4 * Seconds(normal));

    // A language the engine lacks falls back to English; markup is read as text, not obeyed.
    for (const char* language : {"de_DE", "zz-QQ", ""})
        EXPECT_GT(Seconds(engine.Synthesize({.text = "Saturn", .language = language})), 0.2) << language;
    EXPECT_GT(Seconds(engine.Synthesize({.text = "<break time=\"9s\"/>"})), 0.2);
    // An obeyed break would last 9 seconds, so staying below 5 shows that it was not, and the
    // lower bound above shows that something was spoken.
    EXPECT_LT(Seconds(engine.Synthesize({.text = "<break time=\"9s\"/>"})), 5);
    EXPECT_TRUE(engine.Synthesize({.text = ""}).samples.empty());
}

TEST(Espeak, ASynthesizerSpeaksAfterAnotherHasGone) {
    // The library's state is the process's: the first synthesizer's end must not end it for the next.
    {
        Desktop::EspeakSynthesizer first;
        EXPECT_GT(Loudest(first.Synthesize({.text = "Mars"}).samples), 3000);
    }
    Desktop::EspeakSynthesizer second;
    EXPECT_GT(Loudest(second.Synthesize({.text = "Mars"}).samples), 3000);
}

TEST_F(Speech, AWordReachesTheDiskDriverThroughTheMixer) {
    const auto output = host.home / "output.raw";
    // Set before the device is created, as SDL looks at these variables when audio is opened.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    Desktop::MixerAudio device;
    Desktop::EspeakSynthesizer engine;
    host.services.audio = &device;
    host.services.speech = &engine;
    // The app, and with it the voice, goes before the device, even when the test stops early.
    const auto restore = std::shared_ptr<void>(nullptr, [&](void*) {
        app.Quit();
        host.services.audio = &host.audio;
        host.services.speech = &host.speech;
    });
    {
        TextToSpeechAndroidImpl speech;
        speech.Speak("Jupiter", "en");
        // 44.1 kHz stereo: the word, then half a second of silence after its last loud sample.
        constexpr std::size_t FRAME_BYTES = 4;
        constexpr std::size_t RATE = 44100;
        std::size_t first = 0, last = 0;
        ASSERT_TRUE(app.StepUntil([&] {
            const Engine::Bytes bytes = Engine::Files::ReadBytes(output).value_or(Engine::Bytes());
            // The file grows between polls and is read from the start each time, so the marks
            // start anew as well.
            first = last = 0;
            // Steps through 16-bit samples, low byte first. Both channels count, and a trailing
            // odd byte is left out.
            for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
                if (std::abs(int(std::int16_t(bytes[i] | bytes[i + 1] << 8))) > 1000) {
                    // Frames are numbered from 1, so that 0 can mean that nothing was found: a
                    // loud sample at byte 8 lies in frame 8 / 4 + 1 = 3.
                    first = first == 0 ? i / FRAME_BYTES + 1 : first;
                    last = i / FRAME_BYTES + 1;
                }
            // Half a second is 22,050 frames. That much quiet after the last loud sample means the
            // word is over and not just between two syllables.
            return last > 0 && bytes.size() / FRAME_BYTES > last + RATE / 2;
        }));
        // The word must last as long in the output as the synthesizer test allows. A wrong rate or
        // channel count in the mixer would stretch or shorten it.
        const double heard = double(last - first) / RATE;
        EXPECT_THAT(heard, testing::AllOf(testing::Gt(0.3), testing::Lt(2.0)));
    }
}
