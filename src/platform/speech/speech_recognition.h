/// Listens for one thing said, through the host's recognizer, and passes on what it heard. Everything here, the
/// events included, is on the main thread: the recognizer's answers are brought there from its own thread. Nothing in
/// the app starts it yet; it is ready for a voice search.
#pragma once

#include "engine/base/event.h"

#include <string>
#include <vector>

namespace Orvane {

class SpeechRecognition {
public:
    /// Made on first use, and kept to the end of the process.
    static SpeechRecognition& Instance();

    Engine::Event<bool> onSpeechRecognitionPermission;
    Engine::Event<int, const std::string&> onSpeechRecognitionError;
    Engine::Event<bool> onSpeechRecognitionAvailabilityChange;
    Engine::Event<const std::vector<std::string>&> onSpeechRecognitionResult;
    Engine::Event<const std::vector<std::string>&> onSpeechRecognitionPartialResult;

    bool isAvailable() const;
    /// Answers through onSpeechRecognitionPermission, after an error when the microphone is refused.
    void RequestAuthorization();
    /// The microphone is open from here until the result, an error or Stop.
    void Start(const std::string& localeId);
    void Stop();

    static void OnRecognitionPermissionStatic(bool granted) { Instance().OnPermission(granted); }
    static void OnErrorStatic(int code, const std::string& message) { Instance().OnError(code, message); }
    static void OnAvailabilityStatic(bool available) { Instance().OnAvailability(available); }
    static void OnResultStatic(const std::vector<std::string>& transcriptions, int count) {
        Instance().OnResult(transcriptions, count);
    }
    static void OnPartialResultStatic(const std::vector<std::string>& transcriptions, int count) {
        Instance().OnPartialResult(transcriptions, count);
    }

    void OnPermission(bool granted);
    void OnError(int code, const std::string& message);
    void OnAvailability(bool available);
    /// The count is not passed on.
    void OnResult(const std::vector<std::string>& transcriptions, int count);
    void OnPartialResult(const std::vector<std::string>& transcriptions, int count);

private:
    SpeechRecognition() = default;

    Engine::Connection _permissionAnswer;
    /// Counts the runs, so that what an earlier run still reports after a new Start is dropped.
    unsigned _run = 0;
};

} // namespace Orvane
