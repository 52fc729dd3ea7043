/*
 * Connects the host's speech recognizer and the microphone permission to the events that listeners
 * subscribe to. RequestAuthorization answers at once or waits for the permission result. Start
 * hands the recognizer three callbacks, each of which moves its data through the dispatcher before
 * anything is raised. A run number keeps answers of an earlier Start from reaching listeners after
 * a newer one.
 */
#include "platform/speech/speech_recognition.h"

#include "core/lifecycle/dispatcher.h"
#include "engine/base/log.h"
#include "engine/host/host.h"
#include "platform/android_permissions.h"

namespace Orvane {
namespace {

std::string_view Word(bool value) {
    return value ? "True" : "False";
}

// Null where the host has no recognizer, so callers test it before use.
Engine::SpeechRecognizer* Recognizer() {
    return Engine::Host::Current().recognizer;
}

} // namespace

SpeechRecognition& SpeechRecognition::Instance() {
    // Built on first use and kept until the program exits, so the callbacks that capture `this`
    // can outlast a single run of the recognizer.
    static SpeechRecognition instance;
    return instance;
}

bool SpeechRecognition::isAvailable() const {
    const Engine::SpeechRecognizer* recognizer = Recognizer();
    return recognizer && recognizer->Available();
}

void SpeechRecognition::RequestAuthorization() {
    if (AndroidPermissions::HasPermissions(AndroidPermissions::RECORD_AUDIO)) {
        OnRecognitionPermissionStatic(true);
        return;
    }
    // Connected before the request is made, so that an immediate answer is not missed.
    _permissionAnswer = AndroidPermissions::OnPermissionResult().Connect(
        [this](AndroidPermissions::RequestCode code, AndroidPermissions::Result result) {
            // The event carries the answers to other permission requests too, and these must leave
            // the connection in place.
            if (code != AndroidPermissions::RequestCode::RECORD_AUDIO)
                return;
            // One request gets one answer. Disconnecting first also means that a listener who asks
            // again from the events below keeps its new connection.
            _permissionAnswer.Disconnect();
            if (result == AndroidPermissions::Result::Granted) {
                OnRecognitionPermissionStatic(true);
                return;
            }
            // Any result but Granted gives two signals, the error first and then the refusal.
            OnErrorStatic(int(Engine::RecognitionError::Permission), "No RECORD_AUDIO permission");
            OnRecognitionPermissionStatic(false);
        });
    AndroidPermissions::RequestPermissions(AndroidPermissions::RECORD_AUDIO,
                                           AndroidPermissions::RequestCode::RECORD_AUDIO);
}

void SpeechRecognition::Start(const std::string& localeId) {
    Engine::SpeechRecognizer* recognizer = Recognizer();
    if (!recognizer) {
        OnErrorStatic(int(Engine::RecognitionError::Unavailable), "Speech cannot be recognized here");
        return;
    }
    // The recognizer answers on a thread of its own; listeners hear it on the main thread, and only from this run.
    const unsigned run = ++_run;
    const auto current = [this, run] { return run == _run; };
    recognizer->Start(localeId, {
                                    .error =
                                        [current](Engine::RecognitionError code, const std::string& message) {
                                            // The message is copied into the queued function,
                                            // since the reference need not outlive the callback.
                                            // The run is compared inside that function, on the
                                            // main thread, so a Start made while it waited in the
                                            // queue still counts.
                                            Dispatcher::Add([current, code, message] {
                                                if (current())
                                                    OnErrorStatic(int(code), message);
                                            });
                                        },
                                    .result =
                                        [current](const std::vector<std::string>& transcriptions) {
                                            Dispatcher::Add([current, transcriptions] {
                                                if (current())
                                                    OnResultStatic(transcriptions, int(transcriptions.size()));
                                            });
                                        },
                                    .partialResult =
                                        [current](const std::vector<std::string>& transcriptions) {
                                            Dispatcher::Add([current, transcriptions] {
                                                if (current())
                                                    OnPartialResultStatic(transcriptions, int(transcriptions.size()));
                                            });
                                        },
                                });
}

void SpeechRecognition::Stop() {
    // The run number stays as it is, so results that the recognizer delivers after stopping still
    // reach listeners.
    if (Engine::SpeechRecognizer* recognizer = Recognizer())
        recognizer->Stop();
}

void SpeechRecognition::OnPermission(bool granted) {
    Engine::Log::Info("OnPermission {}", Word(granted));
    onSpeechRecognitionPermission.Raise(granted);
}

void SpeechRecognition::OnError(int code, const std::string& message) {
    // The log gets only the message; the numeric code goes to listeners alone.
    Engine::Log::Info("OnError {}", message);
    onSpeechRecognitionError.Raise(code, message);
}

void SpeechRecognition::OnAvailability(bool available) {
    Engine::Log::Info("OnAvailability {}", Word(available));
    onSpeechRecognitionAvailabilityChange.Raise(available);
}

// The count is left unused because the vector carries its own size.
void SpeechRecognition::OnResult(const std::vector<std::string>& transcriptions, int /*count*/) {
    onSpeechRecognitionResult.Raise(transcriptions);
}

void SpeechRecognition::OnPartialResult(const std::vector<std::string>& transcriptions, int /*count*/) {
    onSpeechRecognitionPartialResult.Raise(transcriptions);
}

} // namespace Orvane
