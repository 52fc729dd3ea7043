/// Reads a text aloud through the host's speech engine, with a speech rate, pitch and volume. Nothing in the app
/// reads aloud yet; the facade is ready for a reading feature. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace Orvane {

class ITextToSpeechImpl {
public:
    virtual ~ITextToSpeechImpl() = default;

    /// 1 is the voice's normal pace and height.
    virtual float SpeechRate() const = 0;
    virtual void SetSpeechRate(float rate) = 0;
    virtual float Pitch() const = 0;
    virtual void SetPitch(float pitch) = 0;
    /// 0..1.
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    /// A new text takes the place of the one being read. `localeId` is a language such as "en-US".
    virtual void Speak(const std::string& stringToSpeak, const std::string& localeId) = 0;
    virtual bool IsAvailable() const = 0;
};

/// The device's speech: the host's engine synthesizes on a worker thread, and the samples play through the app's own
/// sound device. After Dispose every setting answers 0 and nothing is spoken.
class TextToSpeechAndroidImpl final : public ITextToSpeechImpl {
public:
    TextToSpeechAndroidImpl();
    ~TextToSpeechAndroidImpl() override;
    TextToSpeechAndroidImpl(const TextToSpeechAndroidImpl&) = delete;
    TextToSpeechAndroidImpl& operator=(const TextToSpeechAndroidImpl&) = delete;

    float SpeechRate() const override;
    void SetSpeechRate(float rate) override;
    float Pitch() const override;
    void SetPitch(float pitch) override;
    float Volume() const override;
    void SetVolume(float volume) override;
    /// Nothing for an empty text.
    void Speak(const std::string& stringToSpeak, const std::string& localeId) override;
    bool IsAvailable() const override { return true; }

    /// Silences the voice and ends the worker; only the first call does anything.
    void Dispose();
    bool IsDisposed() const { return _isDisposed; }

    class Plugin;

private:
    std::shared_ptr<Plugin> _plugin;
    bool _isDisposed = false;
};

/// Keeps the settings and writes the text to the log.
class TextToSpeechFakeImpl final : public ITextToSpeechImpl {
public:
    float SpeechRate() const override { return _speechrate; }
    void SetSpeechRate(float rate) override { _speechrate = rate; }
    float Pitch() const override { return _pitch; }
    void SetPitch(float pitch) override { _pitch = pitch; }
    float Volume() const override { return _volume; }
    void SetVolume(float volume) override { _volume = volume; }
    void Speak(const std::string& stringToSpeak, const std::string& localeId) override;
    bool IsAvailable() const override { return true; }

private:
    float _speechrate = 1;
    float _pitch = 1;
    float _volume = 1;
};

class TextToSpeech {
public:
    /// Made on first use with the device's implementation, and kept to the end of the process.
    static TextToSpeech& Instance();

    explicit TextToSpeech(std::unique_ptr<ITextToSpeechImpl> impl) : _impl(std::move(impl)) {}

    float SpeechRate() const { return _impl->SpeechRate(); }
    void SetSpeechRate(float rate) { _impl->SetSpeechRate(rate); }
    float Pitch() const { return _impl->Pitch(); }
    void SetPitch(float pitch) { _impl->SetPitch(pitch); }
    float Volume() const { return _impl->Volume(); }
    void SetVolume(float volume) { _impl->SetVolume(volume); }
    void Speak(const std::string& text, const std::string& localeId) { _impl->Speak(text, localeId); }
    bool IsAvailable() const { return _impl->IsAvailable(); }

private:
    std::unique_ptr<ITextToSpeechImpl> _impl;
};

} // namespace Orvane
