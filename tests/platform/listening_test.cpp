/*
 * Plays a recorded sentence to the Sphinx recognizer and checks what SpeechRecognition reports. A
 * scripted microphone pushes samples into the recognizer's sink from its own thread, while the
 * tests step the driver until a result or an error reaches the main thread. Errors and permission
 * answers are gathered in one list, so comparing it checks their order too.
 */
#include "engine/base/files.h"
#include "media/sphinx_recognizer.h"
#include "platform/android_permissions.h"
#include "platform/speech/speech_recognition.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <atomic>
#include <cstring>
#include <gmock/gmock.h>
#include <thread>

using namespace Orvane;
using testing::ElementsAre;

namespace {

/// The package's recording of "go forward ten meters", 16 kHz mono, as a microphone would hear it.
const std::filesystem::path RECORDING = "/usr/share/pocketsphinx/test/data/goforward.raw";

/// A microphone that plays a recording, then silence, on a thread of its own while it is open.
class RecordingCapture final : public Engine::AudioCapture {
public:
    explicit RecordingCapture(std::vector<std::int16_t> recording) : _recording(std::move(recording)) {}
    // The thread uses this object's members, so it must have ended before they go.
    ~RecordingCapture() override { Close(); }

    bool HasDevice() const override { return true; }
    // Closes first, because assigning to a std::thread that is still joinable ends the program.
    // The open flag is set before the thread starts, as its loop runs only while the flag is true.
    bool Open(int sampleRate, Sink sink) override {
        Close();
        rates.push_back(sampleRate);
        _open = true;
        _thread = std::thread([this, sink = std::move(sink)] {
            constexpr std::size_t CHUNK = 1024;
            const std::vector<std::int16_t> silence(CHUNK, 0);
            for (std::size_t at = 0; _open; at += CHUNK) {
                // The last piece may be short: 2500 samples go out as 1024, 1024 and 452, and then
                // silence follows, which lets the recognizer notice that the speaker has finished.
                if (at < _recording.size())
                    sink(std::span(_recording).subspan(at, std::min(CHUNK, _recording.size() - at)));
                else
                    sink(silence);
                // A little faster than real time, so that the test is quick but the recognizer still keeps up.
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
            }
        });
        return true;
    }
    // Once this returns, the sink is not called any more. It may be called twice, but not from
    // within the sink, since a thread cannot join itself.
    void Close() override {
        _open = false;
        if (_thread.joinable())
            _thread.join();
    }
    bool IsOpen() const override { return _open; }

    // One entry for each Open, so it shows how often the microphone was opened as well as the
    // rate.
    std::vector<int> rates;

private:
    std::vector<std::int16_t> _recording;
    // Written by the caller of Open and Close and read by the playing thread.
    std::atomic<bool> _open = false;
    std::thread _thread;
};

// Gives no samples when the file cannot be read. Two bytes make a sample, in the byte order of the
// machine, and an odd last byte is left out.
std::vector<std::int16_t> ReadRecording() {
    const auto bytes = Engine::Files::ReadBytes(RECORDING);
    std::vector<std::int16_t> samples(bytes ? bytes->size() / 2 : 0);
    if (bytes)
        std::memcpy(samples.data(), bytes->data(), samples.size() * 2);
    return samples;
}

class Listening : public testing::Test {
protected:
    Listening() {
        Testing::Runs::Platform();
        SpeechRecognition& speech = SpeechRecognition::Instance();
        // The checks sit in the handler because they concern the moment of delivery: the result
        // arrives on the main thread, with the microphone already closed.
        connections.push_back(speech.onSpeechRecognitionResult.Connect([this](const std::vector<std::string>& heard) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            EXPECT_FALSE(capture.IsOpen()) << "the microphone closes once the speaker has been heard";
            results.push_back(heard);
        }));
        connections.push_back(
            speech.onSpeechRecognitionPartialResult.Connect([this](const std::vector<std::string>&) { ++partials; }));
        connections.push_back(speech.onSpeechRecognitionError.Connect(
            [this](int code, const std::string& message) { errors.push_back(std::to_string(code) + " " + message); }));
        connections.push_back(speech.onSpeechRecognitionPermission.Connect(
            [this](bool granted) { errors.push_back(granted ? "permission granted" : "permission refused"); }));
        app.Host().services.capture = &capture;
        app.Host().services.recognizer = &recognizer;
    }

    Testing::EngineDriver app{{.graphics = false}};
    RecordingCapture capture{ReadRecording()};
    // Built on `capture`, which must be declared before it.
    Desktop::SphinxRecognizer recognizer{capture};
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<std::string>> results;
    std::vector<std::string> errors;
    int partials = 0;
    // Declared last and so destroyed first, before the lists that the handlers write to.
    std::vector<Engine::Connection> connections;
};

} // namespace

TEST_F(Listening, ARecordingBecomesItsWordsOnTheMainThread) {
    ASSERT_TRUE(std::filesystem::exists(RECORDING));
    ASSERT_TRUE(SpeechRecognition::Instance().isAvailable());
    EXPECT_FALSE(capture.IsOpen()) << "nothing listens before it is asked to";
    SpeechRecognition::Instance().Start("en-US");
    EXPECT_TRUE(capture.IsOpen());
    // Waiting for an error as well ends the wait early when recognition fails, and the next check
    // then shows the reason.
    ASSERT_TRUE(app.StepUntil([&] { return !results.empty() || !errors.empty(); }));
    EXPECT_THAT(errors, ElementsAre());
    EXPECT_THAT(results, ElementsAre(ElementsAre("go forward ten meters")));
    EXPECT_GT(partials, 0);
    // Opened once, at the rate of the recording.
    EXPECT_THAT(capture.rates, ElementsAre(16000));
}

TEST_F(Listening, StopEndsListeningAtOnceAndOtherLanguagesAreRefused) {
    SpeechRecognition::Instance().Start("en_GB");
    SpeechRecognition::Instance().Stop();
    EXPECT_FALSE(capture.IsOpen());
    // The microphone closes within Stop, but the outcome is delivered only when the driver steps.
    ASSERT_TRUE(app.StepUntil([&] { return !results.empty() || !errors.empty(); }));
    // Too little was heard to make words of.
    EXPECT_THAT(errors, ElementsAre("4 Nothing was heard"));

    errors.clear();
    SpeechRecognition::Instance().Start("de-DE");
    // The language is refused before the microphone is opened.
    EXPECT_FALSE(capture.IsOpen());
    ASSERT_TRUE(app.StepUntil([&] { return !errors.empty(); }));
    EXPECT_THAT(errors, ElementsAre("3 Only English can be recognized, not \"de-DE\""));

    errors.clear();
    app.Host().services.recognizer = nullptr;
    EXPECT_FALSE(SpeechRecognition::Instance().isAvailable());
    SpeechRecognition::Instance().Start("en");
    // Without a recognizer the error comes from within Start, so no frame is stepped.
    EXPECT_THAT(errors, ElementsAre("5 Speech cannot be recognized here"));
    EXPECT_FALSE(Desktop::SphinxRecognizer(capture, app.Host().home / "no model").Available());
}

TEST_F(Listening, TheMicrophoneIsAskedForOnlyWhenItIsNotHeld) {
    SpeechRecognition::Instance().RequestAuthorization();
    // A permission already held is reported at once, without a request to the host.
    EXPECT_THAT(errors, ElementsAre("permission granted"));
    EXPECT_TRUE(app.Host().permissions.requests.empty());

    errors.clear();
    app.Host().permissions.missing.insert(std::string(AndroidPermissions::RECORD_AUDIO[0]));
    SpeechRecognition::Instance().RequestAuthorization();
    ASSERT_EQ(app.Host().permissions.requests.size(), 1);
    app.Host().permissions.Answer(Engine::PermissionResult::Denied);
    // A refusal gives two entries, the error first and then the permission answer.
    ASSERT_TRUE(app.StepUntil([&] { return errors.size() == 2; }));
    EXPECT_THAT(errors, ElementsAre("1 No RECORD_AUDIO permission", "permission refused"));
}
