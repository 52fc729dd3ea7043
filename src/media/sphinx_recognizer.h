/// Speech recognized in the process by pocketsphinx, from the microphone, in US English with the model that the
/// system's package installs. The model is loaded on the first Start, on the recognizer's own thread.
#pragma once

#include "engine/host/audio_capture.h"
#include "engine/host/speech_recognizer.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

struct ps_decoder_s;

namespace Desktop {

class SphinxRecognizer final : public Engine::SpeechRecognizer {
public:
    static constexpr int SAMPLE_RATE = 16000;

    /// `model` holds the acoustic model "en-us", the language model "en-us.lm.bin" and "cmudict-en-us.dict".
    explicit SphinxRecognizer(Engine::AudioCapture& capture, std::filesystem::path model = DefaultModel());
    ~SphinxRecognizer() override;
    SphinxRecognizer(const SphinxRecognizer&) = delete;
    SphinxRecognizer& operator=(const SphinxRecognizer&) = delete;

    static std::filesystem::path DefaultModel();

    bool Available() const override;
    void Start(const std::string& localeId, Engine::RecognitionListener listener) override;
    void Stop() override;

private:
    void Listen(Engine::RecognitionListener listener);
    /// On the recognizer's thread; none when the model cannot be loaded.
    ps_decoder_s* Decoder();
    void CloseMicrophone();
    void Finish();

    Engine::AudioCapture& _capture;
    std::filesystem::path _model;
    ps_decoder_s* _decoder = nullptr;

    std::mutex _microphoneLock;
    std::mutex _lock;
    std::condition_variable _changed;
    std::deque<std::vector<std::int16_t>> _heard;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace Desktop
