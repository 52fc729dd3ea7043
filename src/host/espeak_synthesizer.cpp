#include "host/espeak_synthesizer.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <espeak-ng/speak_lib.h>
#include <mutex>

namespace Desktop {

namespace {

/// The library's pitch runs from 0 to 100, with its voices' normal height at 50.
constexpr int NORMAL_PITCH = 50;
/// Texts longer than this many bytes are cut: a reading of a few minutes at most.
constexpr std::size_t MAX_TEXT_BYTES = 16 * 1024;

/// The library hands over samples in pieces; the request's own list is passed with each.
int Collect(short* samples, int count, espeak_EVENT* events) {
    if (samples != nullptr && count > 0 && events != nullptr && events->user_data != nullptr) {
        auto& into = *static_cast<std::vector<std::int16_t>*>(events->user_data);
        into.insert(into.end(), samples, samples + count);
    }
    return 0;
}

/// "en_US" and "EN-us" both become "en-us", as the library names its languages, in any locale.
std::string LanguageName(const std::string& language) {
    std::string name;
    for (const char c : language)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (c == '_' || c == '-')
            name += '-';
    return Engine::Strings::ToLowerAscii(name);
}

/// The library keeps one state for the whole process, and once ended it does not start cleanly again: every
/// synthesizer shares it under one lock, and it is ended only when the process ends.
class Library {
public:
    Library() = default;
    ~Library() {
        if (_sampleRate > 0)
            espeak_Terminate();
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    std::mutex& Lock() { return _lock; }

    /// Under the lock. Samples a second; zero, logged once, when the library cannot start.
    int Start() {
        if (_sampleRate == 0) {
            // Without the last option the library ends the process when its voices are missing.
            _sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
            if (_sampleRate <= 0) {
                _sampleRate = -1;
                Engine::Log::Warning("The speech engine could not start: are its voices (espeak-ng-data) installed?");
            } else {
                espeak_SetSynthCallback(Collect);
            }
        }
        return std::max(_sampleRate, 0);
    }

private:
    std::mutex _lock;
    /// Samples a second, once started; -1 after a failed start.
    int _sampleRate = 0;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

void ChooseLanguage(const std::string& language) {
    std::string name = LanguageName(language);
    // "pt-br-x" falls back to "pt-br", then "pt", then English.
    while (!name.empty()) {
        espeak_VOICE voice{};
        voice.languages = name.c_str();
        if (espeak_SetVoiceByProperties(&voice) == EE_OK)
            return;
        const auto dash = name.rfind('-');
        name.resize(dash == std::string::npos ? 0 : dash);
    }
    espeak_SetVoiceByName("en");
}

} // namespace

Engine::SpokenSamples EspeakSynthesizer::Synthesize(const Engine::SpeechRequest& request) {
    Library& library = TheLibrary();
    const std::scoped_lock lock(library.Lock());
    const int sampleRate = request.text.empty() ? 0 : library.Start();
    if (sampleRate == 0)
        return {};
    ChooseLanguage(request.language);
    const auto scaled = [](float factor, int normal, int lowest, int highest) {
        const float value = std::isfinite(factor) ? factor * float(normal) : float(normal);
        return std::clamp(int(std::lround(value)), lowest, highest);
    };
    espeak_SetParameter(espeakRATE, scaled(request.rate, espeakRATE_NORMAL, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
    espeak_SetParameter(espeakPITCH, scaled(request.pitch, NORMAL_PITCH, 0, 100), 0);

    std::string text = request.text.substr(0, MAX_TEXT_BYTES);
    Engine::SpokenSamples spoken{.sampleRate = sampleRate};
    // Plain UTF-8: without the markup flag, tags in the text are read as text and obey nothing.
    if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &spoken.samples) !=
            EE_OK ||
        espeak_Synchronize() != EE_OK) {
        Engine::Log::Warning("The speech engine could not speak a text of {} bytes", text.size());
        return {};
    }
    if (spoken.samples.empty())
        spoken.sampleRate = 0;
    return spoken;
}

} // namespace Desktop
