/// Stands for the crash-reporting service's client: its reports go to the journal "crashes". Any thread.
#pragma once

#include "platform/sdk/journal.h"

#include <map>

namespace Orvane {

class Crashlytics {
public:
    /// Null when the setting "crashReports" is false. Main thread only.
    static Crashlytics* Instance();

    /// Goes with every later report.
    void SetKeyValue(const std::string& key, std::string value);
    void RecordCustomException(std::string_view name, std::string_view reason, std::string_view stackTrace);

private:
    Journal _journal{"crashes"};
    std::mutex _mutex;
    std::map<std::string, std::string> _keys;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeCrashlyticsParts();

} // namespace Orvane
