/*
 * Downloads one category's satellite document into the file that GetCategoryPath names and tells
 * the caller when that download has completed.
 */
#include "online/element_sets.h"

#include "astronomy/bodies/satellites/tle_orbits.h"
#include "core/utils/file_utils.h"
#include "core/utils/uri_helper.h"
#include "online/network/download_file.h"
#include "online/network/paths.h"

#include <fmt/core.h>

namespace Orvane::Service {
namespace {

/// Every tracked satellite's elements would take a few megabytes; the app follows a few hundred.
constexpr std::size_t MAX_DOCUMENT_BYTES = std::size_t{32} << 20;

} // namespace

void RefreshElementSets(std::function<void()> onChanged) {
    using namespace Astronomy::TleOrbits;
    using namespace Network::DownloadFile;

    const std::string server = Paths::SatellitesCouchServerURL();
    if (server.empty())
        return;
    // A received file that cannot be read is judged as empty text, so the check gets a definite
    // answer instead of an error.
    LoadWithEtag(
        fmt::format("{}/-/categories/{}/satellites", server, UriHelper::EscapeDataString(CATEGORY_NAME)),
        GetCategoryPath(Utils::PersistentDataPath()), MAX_DOCUMENT_BYTES,
        [onChanged = std::move(onChanged)](DownloadStatus status) {
            // Any status other than Complete stays silent, and an empty onChanged is allowed.
            if (status == DownloadStatus::Complete && onChanged)
                onChanged();
        },
        [](const Path& received) { return IsUsableDocument(Utils::ReadAllTextSafe(received).value_or("")); });
}

} // namespace Orvane::Service
