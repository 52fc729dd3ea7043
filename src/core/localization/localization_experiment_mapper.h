/// Puts the wordings of the maker's text experiments into the string tables. It starts from the stored experiments
/// file, and takes up a newer one when the download brings it. Main thread only.
#pragma once

#include "core/localization/localization_experiment_cell.h"
#include "core/localization/localization_mapper.h"

#include <filesystem>

namespace Orvane {

class LocalizationExperimentMapper final : public ILocalizationMapper, public Engine::Tracked {
public:
    /// What the mapper needs of the layers above it. Each is optional.
    struct Dependencies {
        /// Keeps `file` current, and calls `replaced` on the main thread if it wrote a new one.
        std::function<void(const std::string& url, const std::filesystem::path& file, std::function<void()> replaced)>
            LoadWithEtag;
        LocalizationExperimentCell::EventLogger LogEvent;
    };

    /// This app's file on the host of the setting "servers.content"; empty when that is not set.
    static std::string ConfiguredUrl();
    static std::filesystem::path LocalFilePath();

    /// With an empty address nothing is downloaded.
    LocalizationExperimentMapper(std::string url, Dependencies dependencies);

    /// A file that cannot be used is logged, and the experiments stay as they were.
    void ParseFile();
    void DownloadFile();

    /// From the first experiment that has the key.
    std::optional<std::string> MapTag(std::string_view tag) override;
    std::vector<Mapping> AllKeys() override;

private:
    std::string _url;
    Dependencies _dependencies;
    std::vector<LocalizationExperimentCell> _mappedData;
};

} // namespace Orvane
