/// Speech made in the process by the espeak-ng library, from the voices that the system's package installs. The
/// library is started on the first text, so an app that never speaks never loads it.
#pragma once

#include "engine/host/speech_synthesizer.h"

namespace Desktop {

class EspeakSynthesizer final : public Engine::SpeechSynthesizer {
public:
    /// The library keeps one voice for the whole process, so calls from every synthesizer take turns under one lock.
    Engine::SpokenSamples Synthesize(const Engine::SpeechRequest& request) override;
};

} // namespace Desktop
