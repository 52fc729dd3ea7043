/*
 * Installs two handlers when the singleton is created: one records exceptions that the engine
 * logs, the other logs an unhandled exception and aborts. Both are taken down at shutdown. Without
 * an initialized SDK neither is installed.
 */
#include "platform/crashlytics_singleton.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "platform/sdk/crashlytics.h"

#include <cstdlib>

namespace Log = Engine::Log;

namespace Orvane {
namespace {

void HandleLog(Crashlytics& service, std::string_view message, std::string_view stackTrace) {
    Log::Info("Recording exception: {}", message);
    Log::Info("Exception stack trace: {}", stackTrace);
    const auto [name, reason] = CrashlyticsSingleton::getMessageParts(message);
    service.RecordCustomException(name, reason, stackTrace);
}

// Terminate can also be reached with no exception in flight, hence the check. A terminate handler
// must not return, so it ends in abort.
[[noreturn]] void HandleException() {
    if (std::current_exception())
        Log::CurrentException("Unhandled exception");
    std::abort();
}

} // namespace

bool CrashlyticsSingleton::IsSDKInitialized() {
    return Crashlytics::Instance() != nullptr;
}

void CrashlyticsSingleton::SetKey(const std::string& key, std::string value) {
    if (Crashlytics* service = Crashlytics::Instance())
        service->SetKeyValue(key, std::move(value));
}

// Splits at the first colon only: "IOError: open: denied" gives "IOError" and "open: denied". The
// results are views, so the text behind `message` must outlive them.
std::pair<std::string_view, std::string_view> CrashlyticsSingleton::getMessageParts(std::string_view message) {
    const std::size_t colon = message.find(':');
    if (colon == std::string_view::npos)
        return {"Exception", message};
    return {Engine::Strings::Trim(message.substr(0, colon)), Engine::Strings::Trim(message.substr(colon + 1))};
}

void CrashlyticsSingleton::RegisterExceptionHandlers() {
    if (!IsSDKInitialized()) {
        Log::Info("Did not register exception handlers: Crashlytics SDK was not initialized");
        return;
    }
    Log::Info("Registering exception handlers");
    // The handler holds a reference to the service, not a copy, so it must be removed before the
    // service goes away.
    Log::SetExceptionHandler(std::bind_front(HandleLog, std::ref(*Crashlytics::Instance())));
    // The capture's initializer runs right here: it installs HandleException at once and saves the
    // earlier handler for the shutdown step to restore.
    Engine::Application::Current().AtShutdown([previous = std::set_terminate(HandleException)] {
        Log::SetExceptionHandler(nullptr);
        std::set_terminate(previous);
    });
}

} // namespace Orvane
