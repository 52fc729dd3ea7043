/*
 * Routes each preference call to the engine's main store or to a named container, which Impl picks
 * from the container's name. Named containers are opened on first use and kept in one map for the
 * run, so later calls reach the same object. A change to a named one is followed by Save, while a
 * change to the main store waits for an explicit Save.
 */
#include "core/state/player_prefs_ex.h"

#include "engine/base/files.h"
#include "engine/runtime/application.h"

namespace Orvane::PlayerPrefsEx {

using Engine::Preferences;

namespace {

// A std::map does not move its entries, so a reference from Impl stays valid when more containers
// are added.
struct Containers {
    std::map<std::string, Preferences> byName;
};

Preferences& Impl(std::string_view container) {
    if (container.empty())
        return Preferences::Main();
    const std::string name(container);
    // The name becomes part of a path, so it is checked before the path is built: "moons" gives
    // shared_prefs/moons.json in the data folder.
    if (!Engine::Files::IsPlainName(name))
        throw std::invalid_argument("\"" + name + "\" cannot name a preferences container");
    const auto file = Engine::Host::Current().folders.data / "shared_prefs" / (name + ".json");
    // Opens the file only for a name that is not in the map yet.
    return Engine::Application::Service<Containers>().byName.try_emplace(name, file).first->second;
}

// Save without a name would flush the main store, hence the check.
void CommitIfNamed(std::string_view container) {
    if (!container.empty())
        Save(container);
}

} // namespace

// The fallback converts to 0 or 1, so a missing key passes through the same comparison.
bool GetBool(std::string_view key, bool fallback, std::string_view container) {
    return GetInt(key, fallback, container) == 1;
}

int GetInt(std::string_view key, int fallback, std::string_view container) {
    return Impl(container).GetInt(key, fallback);
}

float GetFloat(std::string_view key, float fallback, std::string_view container) {
    return Impl(container).GetFloat(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback, std::string_view container) {
    return Impl(container).GetString(key, fallback);
}

bool HasKey(std::string_view key, std::string_view container) {
    return Impl(container).HasKey(key);
}

void SetBool(std::string_view key, bool value, std::string_view container) {
    SetInt(key, value, container);
}

void SetInt(std::string_view key, int value, std::string_view container) {
    Impl(container).SetInt(key, value);
    CommitIfNamed(container);
}

void SetFloat(std::string_view key, float value, std::string_view container) {
    Impl(container).SetFloat(key, value);
    CommitIfNamed(container);
}

void SetString(std::string_view key, std::string_view value, std::string_view container) {
    Impl(container).SetString(key, value);
    CommitIfNamed(container);
}

void DeleteKey(std::string_view key, std::string_view container) {
    Impl(container).DeleteKey(key);
    CommitIfNamed(container);
}

void DeleteAll(std::string_view container) {
    Impl(container).DeleteAll();
    CommitIfNamed(container);
}

void Save(std::string_view container) {
    Impl(container).Save();
}

void MakePlayerPrefsExParts() {
    Engine::Application::Make<Containers>();
}

} // namespace Orvane::PlayerPrefsEx
