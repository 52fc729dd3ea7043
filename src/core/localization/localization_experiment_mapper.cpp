/*
 * Keeps a list of experiments read from a local JSON file and answers text lookups from it. The
 * constructor parses the stored file before it asks for a download, so the stored texts serve
 * until a new file arrives and ParseFile runs again. ParseFile replaces the whole list and raises
 * OnMappingUpdated.
 */
#include "core/localization/localization_experiment_mapper.h"

#include "core/lifecycle/versions.h"
#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/host/host.h"

#include <nlohmann/json.hpp>

namespace Orvane {

std::string LocalizationExperimentMapper::ConfiguredUrl() {
    std::string host = Engine::Host::Current().settings.Text("servers.content");
    // Cuts trailing slashes: "a//" becomes "a". For slashes alone, npos + 1 wraps to 0 and the
    // whole text goes.
    host.erase(host.find_last_not_of('/') + 1);
    return host.empty() ? "" : fmt::format("{}/TextExperiments/{}.json", host, AppIdentifier::ApplicationIdentifier());
}

std::filesystem::path LocalizationExperimentMapper::LocalFilePath() {
    return Engine::Host::Current().folders.data / "text-experiment.json";
}

LocalizationExperimentMapper::LocalizationExperimentMapper(std::string url, Dependencies dependencies)
    : _url(std::move(url)), _dependencies(std::move(dependencies)) {
    if (Utils::IsFileExists(LocalFilePath()))
        ParseFile();
    DownloadFile();
}

void LocalizationExperimentMapper::ParseFile() {
    // With exceptions off, text that is not JSON, the empty text included, gives a discarded
    // value, which is not an array.
    const auto document =
        nlohmann::ordered_json::parse(Utils::ReadAllTextSafe(LocalFilePath()).value_or(""), nullptr, false);
    if (!document.is_array()) {
        Engine::Log::Error("LocalizationExperimentMapper: error parsing json file");
        return;
    }
    // The new cells have no chosen index; they take it from the preferences at their next lookup
    // and log the choice again.
    _mappedData.clear();
    for (const auto& element : document)
        if (auto cell = LocalizationExperimentCell::FromJson(element))
            _mappedData.push_back(std::move(*cell));
    OnMappingUpdated.Raise();
}

void LocalizationExperimentMapper::DownloadFile() {
    if (!_url.empty() && _dependencies.LoadWithEtag)
        _dependencies.LoadWithEtag(_url, LocalFilePath(), Engine::Bind(*this, [this] { ParseFile(); }));
}

std::optional<std::string> LocalizationExperimentMapper::MapTag(std::string_view tag) {
    for (LocalizationExperimentCell& cell : _mappedData)
        if (cell.Find(tag))
            return cell.GetValue(tag, _dependencies.LogEvent);
    return std::nullopt;
}

// Asking for the texts also settles and logs the choice of experiments that nobody has looked up
// yet.
std::vector<ILocalizationMapper::Mapping> LocalizationExperimentMapper::AllKeys() {
    std::vector<Mapping> mappings;
    for (LocalizationExperimentCell& cell : _mappedData)
        for (const auto& tag : cell.Tags())
            mappings.push_back({tag.key, cell.GetValue(tag.key, _dependencies.LogEvent)});
    return mappings;
}

} // namespace Orvane
