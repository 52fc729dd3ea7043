/// Speech made in the process by the espeak-ng library, from the voices that the system's package installs. The
/// library is started on the first text, so an app that never speaks never loads it.
#pragma once

#include "engine/host/speech_synthesizer.h"

#include <mutex>

namespace Desktop {

class EspeakSynthesizer final : public Engine::SpeechSynthesizer {
public:
    EspeakSynthesizer() = default;
    ~EspeakSynthesizer() override;
    EspeakSynthesizer(const EspeakSynthesizer&) = delete;
    EspeakSynthesizer& operator=(const EspeakSynthesizer&) = delete;

    /// The library keeps one voice for the whole process, so calls take turns under a lock.
    Engine::SpokenSamples Synthesize(const Engine::SpeechRequest& request) override;

private:
    /// Under the lock. False, logged once, when the library cannot start.
    bool Start();
    void ChooseLanguage(const std::string& language);

    std::mutex _lock;
    /// Samples a second, once started; -1 after a failed start.
    int _sampleRate = 0;
};

} // namespace Desktop
