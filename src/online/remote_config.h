/// Values that the server can change without a new build. Each option lists weighted variants, of which a device draws
/// one and keeps it until the option's version changes. The document is cached, and refreshed once a run.
#pragma once

#include "core/lifecycle/singleton.h"
#include "online/json_document.h"

namespace Orvane::Service {

class RemoteConfig final : public Singleton<RemoteConfig> {
public:
    /// Loads the cached document and asks for a fresh one; only the first call does anything.
    void Init();
    void LoadConfig();
    /// Does nothing with an empty address.
    void RequestConfig(const std::string& applicationIdentifier, const std::string& serverURL);

    /// For int, double, bool, std::string and std::vector<Json>. A value that is missing or does not convert is T{}.
    template <class T>
    T GetValue(const std::string& key);
    /// The value of this device's variant, or null.
    Json GetOption(const std::string& key) const;

    /// After each document that parsed: the cached one, then a fresh one.
    Engine::Event<> OnFetchComplete;

private:
    std::shared_ptr<const Json> _json;
    bool _isInit = false;
};

} // namespace Orvane::Service
