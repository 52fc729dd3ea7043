/*
 * Builds the packs from the catalogue, links parents to children, and resumes the wanted ones when
 * the network is there. The provider is created on the first call of Instance, after
 * MakeStoreProviderParts has registered its holder. Its constructor adds all entries, then loads
 * their states, then checks their versions. Other code asks it by id whether a pack is installed,
 * or for the folder of a surface pack.
 */
#include "online/packs/store_provider.h"

#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/resources/resources.h"
#include "online/network/internet_checker.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

namespace Orvane::Service {
namespace {

/// Read when first asked for, from the packages and the storage that the host has then, as a test may write packs
/// after its run has started. The app's start asks at once.
struct Store {
    std::optional<StoreProvider> provider;
};

} // namespace

StoreProvider& StoreProvider::Instance() {
    std::optional<StoreProvider>& provider = Engine::Application::Service<Store>().provider;
    if (!provider)
        provider.emplace();
    return *provider;
}

StoreProvider::StoreProvider() {
    const Json catalogue = JsonDocument::Read(Engine::StreamingAssets::Folder() / "Store/packs.json");
    if (!catalogue.is_object())
        Engine::Log::Warning("The catalogue of content packs cannot be read");
    // Each pack is added in a guarded call of its own, since Add throws on a repeated id or an
    // unlisted child.
    for (const Json& pack : JsonDocument::Array(catalogue, "packs"))
        Engine::Log::Guarded("The catalogue of content packs", [&] { Add(PackDescription::FromJson(pack)); });
    // Entries load in catalogue order, so a parent finds the states of its children already
    // loaded.
    for (StoreEntry& entry : _entries)
        entry.LoadState();

    Network::InternetChecker& checker = *Network::InternetChecker::Instance();
    checker.InternetAvailableAction.Connect(*this, [this] { InternetConnectionExists(); });
    checker.ForceCheck();
    for (StoreEntry& entry : _entries)
        entry.CheckContentVersion();
}

StoreEntry* StoreProvider::Find(std::string_view id) {
    const auto found = std::ranges::find(_entries, id, &StoreEntry::Id);
    return found == _entries.end() ? nullptr : &*found;
}

// An id that is not in the catalogue counts as installed, as there is nothing to fetch for it.
bool StoreProvider::ItemInstalled(std::string_view id) {
    const StoreEntry* entry = Find(id);
    return !entry || entry->State() == StoreItemState::Installed;
}

std::optional<std::filesystem::path> StoreProvider::SurfacePackFolder(std::string_view bodyName) {
    namespace Strings = Engine::Strings;
    // For "mars" the pack is HDmars and the files are Mars.index and Mars.data; only the first
    // letter is raised, and both files must lie in the same folder.
    if (bodyName.empty() || !ItemInstalled("HD" + Strings::ToLowerAscii(bodyName)))
        return std::nullopt;
    const std::string name = Strings::ToUpperAscii(bodyName.substr(0, 1)).append(bodyName.substr(1));
    for (const auto& folder : {StoreEntry::PackagedDir(), StoreEntry::StorageDir()})
        if (Utils::IsFileExists(folder / (name + ".index")) && Utils::IsFileExists(folder / (name + ".data")))
            return folder;
    return std::nullopt;
}

// Install(false) passes over packs that the user paused, and repeating it does not restart a
// running transfer.
void StoreProvider::InternetConnectionExists() {
    for (StoreEntry& entry : _entries)
        if (entry.State() == StoreItemState::Requested)
            entry.Install(false);
}

// Both checks throw before the entry is stored, so a rejected pack leaves no trace. Parents and
// children point at each other, so entries must keep their addresses as the list grows.
void StoreProvider::Add(PackDescription description) {
    if (Find(description.id))
        throw std::runtime_error(description.id + " is listed twice");
    // Children come first in the catalogue, which rules out cycles.
    std::vector<StoreEntry*> children;
    for (const std::string& id : description.children)
        if (!children.emplace_back(Find(id)))
            throw std::runtime_error(id + " must be listed before " + description.id);
    StoreEntry& entry = _entries.emplace_back(std::move(description));
    for (StoreEntry* child : children)
        entry.AddChild(*child);
}

void MakeStoreProviderParts() {
    Engine::Application::Make<Store>();
}

} // namespace Orvane::Service
