/// A key-value store that a platform may mirror to the user's cloud account. Android and the desktop have no cloud
/// side, so everything lives in the preferences. Main thread only.
#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

#include <string>

namespace Orvane {

class CloudManager {
public:
    static CloudManager& Instance();
    CloudManager();

    /// Tells the listeners that a key changed elsewhere.
    void UpdateValueForKey(std::string_view key);

    /// Stored as text, to 15 significant digits. Text that is no number gives a warning and the fallback.
    static double ReadLocalKeyDoubleValue(std::string_view key, double fallback);
    static double ReadCloudKeyDoubleValue(std::string_view key, double fallback);
    static void WriteDoubleValue(std::string_view key, double value);

    static int ReadLocalKeyIntegerValue(std::string_view key, int fallback);
    static int ReadCloudKeyIntegerValue(std::string_view /*key*/, int fallback) { return fallback; }
    static void WriteIntegerValue(std::string_view key, int value);

    static std::string ReadLocalKeyStringValue(std::string_view key, std::string_view fallback);
    static std::string ReadCloudKeyStringValue(std::string_view key, std::string_view fallback);
    static void WriteStringValue(std::string_view key, std::string_view value);

    /// These two concern only the cloud side.
    static void Finish() {}
    static void CleanPrefs() {}

    Engine::Event<std::string_view> OnValueChanged;
};

/// Receives the platform's message "UpdateValueForKey".
class CloudHandler final : public Engine::Component {
public:
    Engine::Event<std::string_view> OnUpdatedValue;

private:
    bool OnMessage(std::string_view name, std::string_view argument) override;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeCloudManagerParts();

} // namespace Orvane
