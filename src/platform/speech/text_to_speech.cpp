#include "platform/speech/text_to_speech.h"

#include "core/lifecycle/dispatcher.h"
#include "core/lifecycle/singleton.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/host/host.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace Orvane {

namespace {

/// The one voice that reads aloud, on an object of its own so that it falls silent with the app.
class SpeechOutput final : public Singleton<SpeechOutput> {
public:
    void Play(std::shared_ptr<const Engine::AudioClip> clip, float volume) {
        if (_source == nullptr)
            _source = &Object().AddComponent<Engine::AudioSource>();
        _source->SetClip(std::move(clip));
        _source->SetVolume(volume);
        _source->Play();
    }
    void SetVolume(float volume) {
        if (_source != nullptr)
            _source->SetVolume(volume);
    }
    void Silence() {
        if (_source != nullptr)
            _source->Stop();
    }

private:
    Engine::AudioSource* _source = nullptr;
};

/// A WAV file of mono 16-bit samples, which the sound device takes as it takes the packaged sounds.
std::vector<std::uint8_t> ToWav(const Engine::SpokenSamples& spoken) {
    const auto dataBytes = std::uint32_t(spoken.samples.size() * 2);
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + dataBytes);
    const auto text = [&](const char* tag) { wav.insert(wav.end(), tag, tag + 4); };
    const auto number = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(std::uint8_t(value >> (8 * i)));
    };
    const auto rate = std::uint32_t(spoken.sampleRate);
    text("RIFF");
    number(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);
    number(1, 2); // PCM
    number(1, 2); // mono
    number(rate, 4);
    number(rate * 2, 4);
    number(2, 2);
    number(16, 2);
    text("data");
    number(dataBytes, 4);
    for (const std::int16_t sample : spoken.samples)
        number(std::uint16_t(sample), 2);
    return wav;
}

void LogUnavailable() {
    static bool logged = false;
    if (!std::exchange(logged, true))
        Engine::Log::Warning("TextToSpeech: this host has no speech engine");
}

} // namespace

/// What the platform's speech service is to the implementation: the settings, and a worker thread that synthesizes
/// the latest text while the main thread goes on. The samples come back to the main thread through the dispatcher.
class TextToSpeechAndroidImpl::Plugin : public std::enable_shared_from_this<Plugin> {
public:
    Plugin() : _worker([this](std::stop_token stop) { Work(stop); }) {}
    ~Plugin() {
        _worker.request_stop();
        _wake.notify_all();
    }

    /// Main thread.
    void Speak(const std::string& text, const std::string& language) {
        Engine::SpeechSynthesizer* engine = Engine::Host::Current().speech;
        if (engine == nullptr) {
            LogUnavailable();
            return;
        }
        const std::scoped_lock lock(_lock);
        // A text waiting for the worker is dropped: the newest one is what the user asked for.
        _next = Job{{text, language, rate, pitch}, engine, ++_generation};
        _wake.notify_all();
    }

    /// Main thread: the voice falls silent and nothing already asked for is heard.
    void Stop() {
        {
            const std::scoped_lock lock(_lock);
            _next.reset();
            ++_generation;
        }
        if (SpeechOutput::HasInstance())
            SpeechOutput::Instance()->Silence();
    }

    void SetVolume(float value) {
        volume = value;
        if (SpeechOutput::HasInstance())
            SpeechOutput::Instance()->SetVolume(value);
    }

    float rate = 1;
    float pitch = 1;
    float volume = 1;

private:
    struct Job {
        Engine::SpeechRequest request;
        Engine::SpeechSynthesizer* engine = nullptr;
        std::uint64_t generation = 0;
    };

    void Work(std::stop_token stop) {
        while (true) {
            Job job;
            {
                std::unique_lock lock(_lock);
                if (!_wake.wait(lock, stop, [this] { return _next.has_value(); }))
                    return;
                job = std::move(*_next);
                _next.reset();
            }
            const Engine::SpokenSamples spoken = job.engine->Synthesize(job.request);
            if (spoken.samples.empty() || spoken.sampleRate <= 0) {
                Engine::Log::Warning("TextToSpeech: nothing could be spoken of \"{}\"", job.request.text);
                continue;
            }
            Dispatcher::Add([weak = weak_from_this(), wav = ToWav(spoken), generation = job.generation] {
                const auto self = weak.lock();
                if (self)
                    self->Play(wav, generation);
            });
        }
    }

    /// Main thread. A text asked for later, or a stop, makes this one stale.
    void Play(const std::vector<std::uint8_t>& wav, std::uint64_t generation) {
        {
            const std::scoped_lock lock(_lock);
            if (generation != _generation)
                return;
        }
        if (auto clip = Engine::AudioClip::FromWav("TextToSpeech", wav))
            if (SpeechOutput* output = SpeechOutput::Instance())
                output->Play(std::move(clip), volume);
    }

    std::mutex _lock;
    std::condition_variable_any _wake;
    std::optional<Job> _next;
    std::uint64_t _generation = 0;
    // Last: it starts once the rest is ready, and is joined before the rest goes.
    std::jthread _worker;
};

TextToSpeechAndroidImpl::TextToSpeechAndroidImpl() : _plugin(std::make_shared<Plugin>()) {}

TextToSpeechAndroidImpl::~TextToSpeechAndroidImpl() {
    Dispose();
}

float TextToSpeechAndroidImpl::SpeechRate() const {
    return _plugin ? _plugin->rate : 0;
}

void TextToSpeechAndroidImpl::SetSpeechRate(float rate) {
    if (_plugin)
        _plugin->rate = rate;
}

float TextToSpeechAndroidImpl::Pitch() const {
    return _plugin ? _plugin->pitch : 0;
}

void TextToSpeechAndroidImpl::SetPitch(float pitch) {
    if (_plugin)
        _plugin->pitch = pitch;
}

float TextToSpeechAndroidImpl::Volume() const {
    return _plugin ? _plugin->volume : 0;
}

void TextToSpeechAndroidImpl::SetVolume(float volume) {
    if (_plugin)
        _plugin->SetVolume(volume);
}

void TextToSpeechAndroidImpl::Speak(const std::string& stringToSpeak, const std::string& localeId) {
    if (_plugin && !stringToSpeak.empty())
        _plugin->Speak(stringToSpeak, localeId);
}

void TextToSpeechAndroidImpl::Dispose() {
    if (std::exchange(_isDisposed, true))
        return;
    if (_plugin) {
        _plugin->Stop();
        _plugin.reset();
    }
}

void TextToSpeechFakeImpl::Speak(const std::string& stringToSpeak, const std::string& /*localeId*/) {
    Engine::Log::Info("TextToSpeech: {}", stringToSpeak);
}

TextToSpeech& TextToSpeech::Instance() {
    static TextToSpeech instance(std::make_unique<TextToSpeechAndroidImpl>());
    return instance;
}

} // namespace Orvane
