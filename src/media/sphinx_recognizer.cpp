/*
 * Recognizes one English utterance per session on a worker thread. The microphone's callback
 * queues chunks of samples under a lock and wakes the worker, which feeds them to the decoder,
 * reports partial results, and ends when speech stops, a time limit passes or a stop is requested.
 * It then closes the microphone and reports a result or an error. Starting anew first ends and
 * joins the previous session, so at most one worker uses the decoder.
 */
#include "media/sphinx_recognizer.h"

#include "engine/base/strings.h"

#include <pocketsphinx.h>

namespace Desktop {
namespace {

/// How long a speaker may take to begin, and to say one thing, counted in what the microphone has heard.
constexpr std::size_t WAIT_FOR_SPEECH = 6 * SphinxRecognizer::SAMPLE_RATE;
constexpr std::size_t LONGEST_UTTERANCE = 15 * SphinxRecognizer::SAMPLE_RATE;
// A quarter of a second, in samples.
constexpr std::size_t PARTIAL_EVERY = SphinxRecognizer::SAMPLE_RATE / 4;

// Accepts "en", "en-GB" and "EN_us", but not "eng".
bool IsEnglish(const std::string& localeId) {
    const std::string lower = Engine::Strings::ToLowerAscii(localeId);
    return lower == "en" || lower.starts_with("en-") || lower.starts_with("en_");
}

std::string Hypothesis(ps_decoder_t* decoder) {
    int score = 0;
    // The decoder gives null when it has no words yet; callers see an empty string.
    const char* words = ps_get_hyp(decoder, &score);
    return words ? words : "";
}

} // namespace

SphinxRecognizer::SphinxRecognizer(Engine::AudioCapture& capture, std::filesystem::path model)
    : _capture(capture), _model(std::move(model)) {}

SphinxRecognizer::~SphinxRecognizer() {
    // The worker must be joined before the decoder it uses is freed.
    Finish();
    if (_decoder)
        ps_free(_decoder);
}

std::filesystem::path SphinxRecognizer::DefaultModel() {
    return "/usr/share/pocketsphinx/model/en-us";
}

bool SphinxRecognizer::Available() const {
    // With an error code, a missing folder gives false instead of an exception.
    std::error_code error;
    return std::filesystem::is_directory(_model / "en-us", error) &&
           std::filesystem::is_regular_file(_model / "en-us.lm.bin", error) &&
           std::filesystem::is_regular_file(_model / "cmudict-en-us.dict", error) && _capture.HasDevice();
}

void SphinxRecognizer::Start(const std::string& localeId, Engine::RecognitionListener listener) {
    Finish();
    // From here on the error handler can be called unchecked; the other two are tested before use.
    if (!listener.error)
        listener.error = [](Engine::RecognitionError, const std::string&) {};
    if (!IsEnglish(localeId)) {
        listener.error(Engine::RecognitionError::UnsupportedLanguage,
                       "Only English can be recognized, not \"" + localeId + "\"");
        return;
    }
    {
        // Leftover sound and the old stop flag must be gone before the microphone opens, or they
        // would leak into the new session.
        std::scoped_lock held(_lock);
        _heard.clear();
        _stopping = false;
    }
    const bool opened = [&] {
        std::scoped_lock held(_microphoneLock);
        return _capture.Open(SAMPLE_RATE, [this](std::span<const std::int16_t> samples) {
            {
                std::scoped_lock held(_lock);
                _heard.emplace_back(samples.begin(), samples.end());
            }
            _changed.notify_one();
        });
    }();
    if (!opened) {
        listener.error(Engine::RecognitionError::NoMicrophone, "There is no microphone to listen to");
        return;
    }
    // Chunks that arrive before the thread runs simply wait in the queue.
    _worker = std::thread([this, listener = std::move(listener)] { Listen(listener); });
}

void SphinxRecognizer::Stop() {
    {
        // Set under the lock, so the worker cannot miss the wake-up between testing the flag and
        // going to sleep.
        std::scoped_lock held(_lock);
        _stopping = true;
    }
    _changed.notify_one();
    // What was heard up to now is still recognized, so the microphone is closed at once but the thread goes on.
    CloseMicrophone();
}

// Must not run on the worker, where most of the listener's callbacks arrive, because a thread
// cannot join itself.
void SphinxRecognizer::Finish() {
    Stop();
    if (_worker.joinable())
        _worker.join();
}

// Both the worker and the caller of Stop get here, possibly at once and after an earlier close;
// the lock puts them in turn.
void SphinxRecognizer::CloseMicrophone() {
    std::scoped_lock held(_microphoneLock);
    _capture.Close();
}

// Loads the models on first use, on the worker, and keeps them for later sessions. After a failure
// the pointer stays null, so the next session tries again.
ps_decoder_t* SphinxRecognizer::Decoder() {
    if (_decoder)
        return _decoder;
    const std::string acoustic = (_model / "en-us").string(), language = (_model / "en-us.lm.bin").string(),
                      dictionary = (_model / "cmudict-en-us.dict").string();
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic.c_str(), "-lm", language.c_str(), "-dict",
                                   dictionary.c_str(), "-logfn", "/dev/null", nullptr);
    if (!config)
        return nullptr;
    _decoder = ps_init(config);
    // The decoder holds its own reference to the configuration, so this one is given back even if
    // it failed.
    cmd_ln_free_r(config);
    return _decoder;
}

void SphinxRecognizer::Listen(Engine::RecognitionListener listener) {
    ps_decoder_t* decoder = Decoder();
    if (!decoder) {
        CloseMicrophone();
        listener.error(Engine::RecognitionError::Unavailable, "The speech models cannot be loaded");
        return;
    }
    ps_start_utt(decoder);
    std::size_t samplesHeard = 0, speechStartedAt = 0, nextPartialAt = 0;
    bool speaking = false, spoke = false, stopping = false;
    std::string partial;
    while (true) {
        std::deque<std::vector<std::int16_t>> chunks;
        {
            std::unique_lock held(_lock);
            _changed.wait(held, [this] { return _stopping || !_heard.empty(); });
            // The swap empties the queue at once, so the slow decoding runs without the lock and
            // does not hold up the microphone.
            chunks.swap(_heard);
            // Taken together with the chunks, so whatever was queued before a stop is still
            // decoded.
            stopping = _stopping;
        }
        bool ended = false;
        for (const auto& chunk : chunks) {
            ps_process_raw(decoder, chunk.data(), chunk.size(), FALSE, FALSE);
            samplesHeard += chunk.size();
            const bool inSpeech = ps_get_in_speech(decoder) != 0;
            // Marks the end of the chunk in which speech was first noticed; the limit on length
            // counts from there.
            if (inSpeech && !speaking)
                speechStartedAt = samplesHeard;
            // The speaker has stopped once the recognizer hears speech no more.
            if (speaking && !inSpeech)
                ended = true;
            speaking = inSpeech;
            spoke = spoke || inSpeech;
            // Silence ends the session after 6 seconds; speech noticed at second 2 may run until
            // second 17.
            if (ended || (!spoke && samplesHeard > WAIT_FOR_SPEECH) ||
                (spoke && samplesHeard - speechStartedAt > LONGEST_UTTERANCE)) {
                ended = true;
                break;
            }
            // What has been made of the speech so far, every so often while it goes on.
            if (speaking && samplesHeard >= nextPartialAt) {
                nextPartialAt = samplesHeard + PARTIAL_EVERY;
                // Only a text that differs from the last one is passed on.
                if (const std::string heard = Hypothesis(decoder); !heard.empty() && heard != partial) {
                    partial = heard;
                    if (listener.partialResult)
                        listener.partialResult({heard});
                }
            }
        }
        if (ended || stopping)
            break;
    }
    CloseMicrophone();
    // Closes the utterance before the hypothesis is read, so the words are final and the decoder
    // is ready for another start.
    ps_end_utt(decoder);
    const std::string heard = Hypothesis(decoder);
    if (heard.empty())
        listener.error(Engine::RecognitionError::NoMatch, spoke ? "No words were recognized" : "Nothing was heard");
    else if (listener.result)
        listener.result({heard});
}

} // namespace Desktop
