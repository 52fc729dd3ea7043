/// Records exceptions with the crash-reporting service: those that the engine logs and survives, and one that ends
/// the process.
#pragma once

#include "core/lifecycle/singleton.h"

namespace Orvane {

class CrashlyticsSingleton final : public Singleton<CrashlyticsSingleton> {
public:
    /// False only when the app is quitting.
    static bool Create() { return Instance() != nullptr; }
    static bool IsSDKInitialized();
    /// Goes with every later report.
    static void SetKey(const std::string& key, std::string value);
    /// The name and the reason in "name: reason". Without a colon the name is "Exception".
    static std::pair<std::string_view, std::string_view> getMessageParts(std::string_view message);

private:
    void OnCreate() override { RegisterExceptionHandlers(); }
    void RegisterExceptionHandlers();
};

} // namespace Orvane
