/*
 * Answers two lookups, the pack server's address and a pack's version, from a packaged document
 * that is read at the first need and then shared by both.
 */
#include "online/packs/tune_store.h"

#include "core/device/device.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/resources/resources.h"
#include "online/network/paths.h"
#include "online/remote_config.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace Orvane::Service::TuneStore {
namespace {

/// Read when first asked for, from the package that the host has then, as a test may write it after its run has
/// started.
struct PackagedSettings {
    std::optional<Json> document;
};

const Json& Packaged() {
    std::optional<Json>& document = Engine::Application::Service<PackagedSettings>().document;
    // The optional is filled whatever the read gives, so a document that is no object is logged
    // once and then kept for the rest of the run.
    if (!document) {
        const auto name = fmt::format("TuneStore_{}.json", Engine::Strings::ToLowerAscii(Device::PlatformName()));
        document = JsonDocument::Read(Engine::StreamingAssets::Folder() / "Store" / name);
        if (!document->is_object())
            Engine::Log::Error("Error parsing {}", name);
    }
    return *document;
}

} // namespace

std::string StorageURL() {
    // GetValue starts RemoteConfig if nothing has yet. An option that is missing or does not
    // convert comes back as an empty text, which passes the question on to the next source.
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
