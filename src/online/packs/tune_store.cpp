#include "online/packs/tune_store.h"

#include "core/device/device.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/resources/resources.h"
#include "online/network/paths.h"
#include "online/remote_config.h"

#include <nlohmann/json.hpp>

namespace Orvane::Service::TuneStore {
namespace {

struct PackagedSettings {
    PackagedSettings() {
        const auto name = fmt::format("TuneStore_{}.json", Engine::Strings::ToLowerAscii(Device::PlatformName()));
        document = JsonDocument::Read(Engine::StreamingAssets::Folder() / "Store" / name);
        if (!document.is_object())
            Engine::Log::Error("Error parsing {}", name);
    }

    Json document;
};

const Json& Packaged() {
    return Engine::Application::Service<PackagedSettings>().document;
}

} // namespace

std::string StorageURL() {
    if (auto remote = RemoteConfig::Instance()->GetValue<std::string>("storage_url"); !remote.empty())
        return remote;
    if (auto configured = Paths::PackStorageURL(); !configured.empty())
        return configured;
    return JsonDocument::Text(Packaged(), "StorageURL").value_or("");
}

int GetProductVersion(const std::string& id) {
    return int(JsonDocument::Integer(JsonDocument::Member(Packaged(), "versions"), id).value_or(-1));
}

void MakeTuneStoreParts() {
    Engine::Application::Make<PackagedSettings>();
}

} // namespace Orvane::Service::TuneStore
