#include "online/start_online.h"

#include "core/localization/localization.h"
#include "core/localization/localization_experiment_mapper.h"
#include "online/apps/app_ids.h"
#include "online/apps/our_apps.h"
#include "online/gallery/gallery_provider.h"
#include "online/json_document.h"
#include "online/network/download_file.h"
#include "online/packs/store_provider.h"
#include "online/packs/tune_store.h"
#include "online/rating_flow.h"
#include "online/remote_config.h"
#include "platform/analytics/analytics.h"
#include "platform/open_url_manager.h"

#include <nlohmann/json.hpp>

namespace Orvane::Service {
namespace {

/// Alternative wordings of the app's texts, a few kilobytes each.
constexpr std::size_t MAX_WORDINGS_BYTES = std::size_t{4} << 20;

void StartTextExperiments() {
    using namespace Network::DownloadFile;
    LocalizationExperimentMapper::Dependencies dependencies;
    dependencies.LoadWithEtag = [](const std::string& url, const Path& file, std::function<void()> replaced) {
        // The wordings are a list; anything else, such as a sign-in page, keeps the last good one.
        const auto isUsable = [](const Path& received) { return JsonDocument::Read(received).is_array(); };
        LoadWithEtag(
            url, file, MAX_WORDINGS_BYTES,
            [replaced = std::move(replaced)](DownloadStatus status) {
                if (status == DownloadStatus::Complete)
                    replaced();
            },
            isUsable);
    };
    dependencies.LogEvent = [](std::string_view category, std::string_view action, std::string_view label) {
        Metrics::Analytics::LogEvent(category, action, label);
    };
    Localization::SetLocalizationMapper(std::make_unique<LocalizationExperimentMapper>(
        LocalizationExperimentMapper::ConfiguredUrl(), std::move(dependencies)));
}

} // namespace

void MakeOnlineParts() {
    // The download queue before every part that downloads.
    Network::DownloadFile::MakeDownloadFileParts();
    Apps::MakeAppIdsParts();
    Apps::OurApps::MakeOurAppsParts();
    // The packaged store settings before the store, which reads its packs from them.
    TuneStore::MakeTuneStoreParts();
    MakeStoreProviderParts();
    Gallery::MakeGalleryProviderParts();
    MakeRatingFlowParts();
}

void StartOnline() {
    StartTextExperiments();
    RemoteConfig::Instance()->Init();
    StoreProvider::Instance();
    OpenURLManager::Instance()->IsSchemeInstalled = [](std::string_view scheme) {
        const auto app = Apps::AppIds::Instance().AppByURLScheme(scheme);
        return app && app->IsInstalled();
    };
}

} // namespace Orvane::Service
