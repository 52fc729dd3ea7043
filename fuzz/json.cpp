/// Every JSON document that comes from outside, as its own reader takes it: the common reader of server documents,
/// the bounded one of packaged files, and the readers of catalogues, sounds, notifications, advert units, gallery
/// and pack entries, localization experiments, and the star names' table. Each input is given to all of them.
#include "core/lifecycle/versions.h"
#include "core/localization/localization_experiment_cell.h"
#include "core/sound/sound_catalog.h"
#include "engine/resources/bounded_json.h"
#include "fuzz_input.h"
#include "online/adcore/ad_core.h"
#include "online/gallery/media_item.h"
#include "online/gallery/media_link.h"
#include "online/json_document.h"
#include "online/packs/pack_description.h"
#include "platform/notifications/local_notification.h"
#include "scene/bodies/building/star_info.h"

#include <exception>

namespace {

using namespace Orvane;
using Service::Json;

/// Each reader is given the document and, as a list entry, each of its members.
template <class Read>
void ForDocumentAndMembers(const Json& document, Read read) {
    read(document);
    if (document.is_structured())
        for (const Json& member : document)
            read(member);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzzing::Text(data, size);
    (void)SoundCatalog::Parse(text);
    (void)Skyloom::StarInfo::Parse(text);
    (void)AppVersion::Parse(text);
    (void)Engine::ParseBoundedJson(text);

    const Json document = Service::JsonDocument::Parse(text);
    ForDocumentAndMembers(document, [](const Json& json) {
        (void)LocalNotification::Parse(json);
        (void)LocalizationExperimentCell::FromJson(json);
        (void)Service::AdCore::AdParser::ParseAdUnits(json);
        (void)Service::Gallery::MediaLink::FromJson(json);
        try {
            (void)Service::Gallery::MediaItem(json, "en");
        } catch (const std::exception&) {
        }
        try {
            (void)Service::PackDescription::FromJson(json);
        } catch (const std::exception&) {
        }
    });
    return 0;
}
