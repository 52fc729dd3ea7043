/// The host's speech recognizer: listens to the microphone and tells the words it heard.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

/// Codes of the errors that a recognizer reports.
enum class RecognitionError {
    /// The microphone may not be used.
    Permission = 1,
    NoMicrophone = 2,
    UnsupportedLanguage = 3,
    /// Something was heard, but no words were made of it.
    NoMatch = 4,
    /// The recognizer's models cannot be loaded.
    Unavailable = 5,
};

struct RecognitionListener {
    /// Each may be called on any thread.
    std::function<void(RecognitionError code, const std::string& message)> error;
    /// The best transcriptions of what was said, best first; once, when the speaker has stopped.
    std::function<void(const std::vector<std::string>& transcriptions)> result;
    /// What has been heard so far, while the speaker goes on.
    std::function<void(const std::vector<std::string>& transcriptions)> partialResult;
};

class SpeechRecognizer {
public:
    virtual ~SpeechRecognizer() = default;

    /// Whether recognition can work here: its models are installed and there is a microphone.
    virtual bool Available() const = 0;
    /// Opens the microphone and listens for one utterance in the language, such as "en-US". The microphone closes
    /// again after the result or an error, or on Stop.
    virtual void Start(const std::string& localeId, RecognitionListener listener) = 0;
    /// Ends listening now; what was heard so far is still recognized and reported.
    virtual void Stop() = 0;
};

} // namespace Engine
