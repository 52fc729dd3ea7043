/*
 * Collects what the info panel shows of the current object from the localization tables, the HTML
 * templates and the gallery service. SetInfoObject starts a rebuild; each Update method clears its
 * own part and fills it again if there is an object and an entry for it, and the list of available
 * items is then derived from the results. An empty string or list thus means that the item is not
 * offered. The gallery list may arrive later, and GalleryUpdated then renews the available items
 * and tells the listeners. Object() is asked at each use, since the object can vanish with its
 * scene in between.
 */
#include "views/info/info_provider.h"

#include "core/localization/localization.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/host/screen.h"
#include "engine/runtime/application.h"
#include "online/network/internet_checker.h"
#include "online/network/paths.h"
#include "scene/bodies/i_info_object.h"
#include "scene/bodies/planet.h"
#include "scene/core/time_machine_manager.h"
#include "ui/web/local_html.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

namespace LocalHtml = Interface::LocalHtmlWebViewExtensions;

/// Beyond these, the screen is of the next class.
constexpr double CLASS_1_FROM = 1.4198761109614866, CLASS_2_FROM = 1.648936170212766;

struct ScreenClass {
    Vector2 thumbSize, imageSize;
};
// Indexed by ScreenProportions(), so the rows must stay in the order of its classes and cover each
// value it returns.
constexpr ScreenClass SCREEN_CLASSES[] = {{{210, 158}, {1024, 768}}, {{142, 94}, {960, 640}}, {{168, 94}, {1136, 640}}};

/// A number and the word after it stay on one line: "(1 AU)" is never broken after its "1".
std::string KeepNumbersWithUnits(const std::string& value) {
    // Two bytes in UTF-8, so the result can be longer than the input. Only ASCII bytes are
    // compared, which leaves other multi-byte characters intact.
    static constexpr std::string_view NO_BREAK_SPACE = "\u00a0";
    std::string kept;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const bool afterDigit = i > 0 && value[i - 1] >= '0' && value[i - 1] <= '9';
        if (value[i] == ' ' && afterDigit)
            kept += NO_BREAK_SPACE;
        else
            kept += value[i];
    }
    return kept;
}

/// Menu buttons whose label has a key of another name in the table "infoview".
const std::map<std::string, std::string, std::less<>>& MenuItemTags() {
    // The transparent comparator lets LocalizeItem search with a string_view. The map is static,
    // so views of its values stay valid.
    static const std::map<std::string, std::string, std::less<>> tags{{"MenuGenInfo", "InfoAccordionWidget0"},
                                                                      {"MenuGallery", "InfoGallery"},
                                                                      {"MenuWiki", "InfoAccordionWidget4"},
                                                                      {"MenuFigures", "InfoAccordionWidget1"},
                                                                      {"MenuInterior", "InfoAccordionWidget2"},
                                                                      {"MenuAtlas", "InfoAccordionWidget3"},
                                                                      {"MenuObject", ""}};
    return tags;
}

/// None for a missing entry, which the look-up answers with the key itself.
std::optional<std::string> Lookup(const std::string& key, std::string_view table = {}) {
    std::string text = Localization::Localize(key, table);
    // A text identical to its key therefore also counts as missing, as does an empty one.
    return text == key || text.empty() ? std::nullopt : std::optional(std::move(text));
}

} // namespace

InfoProvider& InfoProvider::Instance() {
    return Application::Service<InfoProvider>();
}

InfoProvider::InfoProvider() : _infoGalleryProvider(Service::Gallery::GalleryProvider::Instance()) {}

void InfoProvider::SetInfoObject(const IInfoObject* object) {
    const std::string tag = object ? object->ObjectTag() : std::string();
    // The same body again: its page may speak of the date, which may have moved since.
    if (object == Object() && tag == _objectTag)
        return UpdateGenInfo();
    _object = object;
    const auto* tracked = dynamic_cast<const Engine::Tracked*>(object);
    // An object that is not tracked has no token and is taken as alive until another is set, so
    // its owner must keep it that long.
    _objectLife = tracked ? std::optional(tracked->Token()) : std::nullopt;
    _objectTag = tag;
    UpdateInfoData();
}

void InfoProvider::UpdateInfoData() {
    Log::Info("InfoProvider:UpdateData");
    UpdateGenInfo();
    UpdateFigures();
    UpdateWikiLink();
    UpdateInterior();
    UpdateFacts();
    UpdateGallery();
    // Comes last, because it judges the pages, facts and link filled above.
    UpdateAvailableItems();
}

std::string InfoProvider::Title() const {
    return Object() ? Object()->Title() : "Info";
}

std::vector<std::string> InfoProvider::galleryDescription() const {
    return Object() ? _infoGalleryProvider.MediaListByObjectTag(Object()->GalleryTag()) : std::vector<std::string>();
}

std::string InfoProvider::GetFact() {
    if (_facts.empty())
        return "FACTS_NOT_AVAILABLE";
    // The upper bound is the next double after 1, so that 1 itself can be drawn.
    const double share = std::uniform_real_distribution<double>(0, std::nextafter(1.0, 2.0))(_random);
    // Rounds to the nearest index. With 5 facts, share * 4 + 0.5 is cut to 0 for shares below
    // 0.125 but to 1 from there up to 0.375, so the end facts get half a step each. A share of 1
    // gives 4.5, which the clamp brings back to 4; a single fact always gives 0.
    const auto index = std::size_t(std::clamp(share * double(_facts.size() - 1) + 0.5, 0.0, double(_facts.size() - 1)));
    return _facts[index];
}

std::string InfoProvider::LocalizeItem(std::string_view name) const {
    const auto tag = MenuItemTags().find(name);
    // "MenuGallery" is looked up as "InfoGallery"; a name that is not in the map is its own key.
    return Localization::Localize(tag == MenuItemTags().end() ? name : std::string_view(tag->second), "infoview");
}

// Takes the names of TOTAL_ITEMS, without "Menu"; an unknown name is not available. The answers
// for pages, facts and link reflect the last update, while atlas, gallery and network are asked at
// the call.
bool InfoProvider::IsInfoItemAvailable(std::string_view identifier) const {
    if (identifier == "Object")
        return !_facts.empty();
    if (identifier == "GenInfo")
        return !_generalInfoBody.empty();
    if (identifier == "Figures")
        return !_figuresBody.empty();
    if (identifier == "Interior")
        return !_interiorBody.empty();
    if (identifier == "Atlas")
        return Object() && Object()->AtlasAvailability();
    if (identifier == "Gallery")
        return !galleryDescription().empty();
    // AvailableItems() keeps the answer of its last rebuild, so a connection that changes later
    // does not alter that list by itself.
    if (identifier == "Wiki")
        return Network::Reachability::NetworkReachability() != NetworkReachability::NotReachable &&
               !_wikiUrlString.empty();
    return false;
}

std::optional<std::filesystem::path> InfoProvider::imagePath(const std::string& imageId, bool isThumb) const {
    return _infoGalleryProvider.imagePath(imageId, isThumb);
}

void InfoProvider::DownloadIfRequired(const std::string& imageId, bool isThumb) {
    // The panel loads the picture from its file; this texture is only the proof that it decodes, and goes at once. A
    // picture that could not be had is not announced, and its placeholder stays.
    _infoGalleryProvider.GetTextureByMediaId(imageId, isThumb,
                                             [this, isThumb](const std::string& id, const TexturePtr& texture) {
                                                 // Listeners may look for the file as soon as this is
                                                 // raised, so it is raised only for a texture that
                                                 // was obtained.
                                                 if (texture)
                                                     PictureDownloaded.Raise(id, isThumb);
                                             });
}

int InfoProvider::ScreenProportions() {
    const Vector2 screen = Screen::Size();
    const float shorter = std::min(screen.x, screen.y);
    // A screen without a size would lead to a division by zero; it gets the first class.
    if (shorter <= 0)
        return 0;
    const double ratio = std::max(screen.x, screen.y) / shorter;
    // Each threshold reached adds one: 1024 x 768 gives 1.33 and class 0, 960 x 640 gives 1.5 and
    // class 1, 1920 x 1080 gives 1.78 and class 2. Taking the longer side over the shorter makes
    // the class independent of rotation.
    return int(ratio >= CLASS_1_FROM) + int(ratio >= CLASS_2_FROM);
}

Vector2 InfoProvider::ThumbSize() {
    return SCREEN_CLASSES[ScreenProportions()].thumbSize;
}

Vector2 InfoProvider::ImageSize() {
    return SCREEN_CLASSES[ScreenProportions()].imageSize;
}

std::string InfoProvider::ReplaceCSSTag(std::string html) {
    return Strings::ReplaceAll(html, "%CSS_TAG%", CSS_NAME);
}

std::string InfoProvider::FillTemplate(std::string_view file, std::string_view placeholder, std::string_view content) {
    const auto page = LocalHtml::ReadTextLocalHtmlResource(LocalHtml::LocalHtmlPath() / "Info" / file);
    if (!page) {
        Log::Error("InfoProvider: The page template {} cannot be read", file);
        return {};
    }
    // The style sheet goes in before the content, so a "%CSS_TAG%" within the content is not
    // replaced.
    return Strings::ReplaceAll(ReplaceCSSTag(*page), placeholder, content);
}

void InfoProvider::UpdateGenInfo() {
    Log::Info("UpdateGenInfo");
    _generalInfoBody.clear();
    if (!Object())
        return;
    const std::string key = "info_" + Object()->ObjectTag();
    Log::Info("genInfoKey = {}", key);
    // The orbit note is only added to an existing text; without an entry the page stays empty and
    // the item is not offered.
    if (const auto text = Lookup(key, "info"))
        _generalInfoBody = FillTemplate("geninfo.html", "%INFO_TAG%", *text + OrbitNote());
}

std::string InfoProvider::OrbitNote() const {
    const auto* body = dynamic_cast<const Planet*>(Object());
    if (!body || !body->IsArtificialSatellite())
        return {};
    // What the scene draws of it on the date shown.
    const double jd = TimeMachineManager::JD();
    // Service is checked first: a satellite out of service is reported as not in orbit, whatever
    // its trajectory says. The unknown orbit is left for one in service without valid data for the
    // date.
    const char* key = !body->IsInService(jd)            ? "SATELLITE_NOT_IN_ORBIT"
                      : !body->Trajectory().IsValid(jd) ? "SATELLITE_ORBIT_UNKNOWN"
                                                        : "SATELLITE_IN_ORBIT";
    const std::string note = Strings::ReplaceAll(Localization::Localize(key, "info"), "%NAME%", body->Title());
    return "\n<p class='note'>" + note + "</p>";
}

void InfoProvider::UpdateInterior() {
    _interiorBody.clear();
    if (!Object())
        return;
    if (const auto text = Lookup("internal_" + Object()->ObjectTag(), "info"))
        _interiorBody = FillTemplate("interior.html", "%INTERIOR_TAG%", *text);
}

void InfoProvider::UpdateFigures() {
    _figuresBody.clear();
    if (!Object())
        return;
    if (const std::string rows = GenerateFiguresTable(); !rows.empty())
        _figuresBody = FillTemplate("figures.html", "%TABLE_BODY%", rows);
}

std::string InfoProvider::GenerateFiguresTable() const {
    const auto table = Localization::GetTranslations("info");
    if (!table || !Object())
        return {};
    // Keys have the form name, "_TAG_VALUE_", object tag. The suffix both selects the object's
    // rows and is cut off to find the label.
    const std::string suffix = "_TAG_VALUE_" + Object()->ObjectTag();
    const std::string parentKey = "AVERAGE_DISTANCE_FROM_" + Strings::ToUpperAscii(Object()->ParentName());
    Log::Info("required postfix = {}", suffix);
    std::string rows;
    int row = 0;
    for (const auto& [key, value] : table->Items()) {
        if (!key.ends_with(suffix))
            continue;
        // For a body whose parent is Earth, "AVERAGE_DISTANCE_FROM_PARENT" plus the suffix becomes
        // "AVERAGE_DISTANCE_FROM_EARTH_TAG_NAME", so the label names the parent.
        const std::string nameKey = Strings::ReplaceAll(key.substr(0, key.size() - suffix.size()) + "_TAG_NAME",
                                                        "AVERAGE_DISTANCE_FROM_PARENT", parentKey);
        const std::string label = Localization::Localize(nameKey, "infotags");
        // The value of the constellation row is itself a key and is translated; other values are
        // shown as text.
        const std::string shown =
            nameKey == "CONSTELLATION_TAG_NAME" ? Localization::Localize(value) : KeepNumbersWithUnits(value);
        // The class alternates between tr0 and tr1. It counts the rows written, not the entries
        // passed over, so the stripes stay regular.
        rows += fmt::format(R"(<tr class="tr{}"><td class="td1">{}</td><td class="td2">{}</td></tr>)", row % 2, label,
                            shown);
        ++row;
    }
    return rows;
}

void InfoProvider::UpdateWikiLink() {
    _wikiUrlString.clear();
    if (!Object())
        return;
    // The entry is not a complete address but what EncyclopediaURL builds one from.
    if (const auto url = Lookup("wiki_" + Object()->ObjectTag()))
        _wikiUrlString = Paths::EncyclopediaURL(*url);
}

void InfoProvider::UpdateFacts() {
    _facts.clear();
    if (!Object())
        return;
    for (const std::string& identifier : Object()->GetFactsIdentifiers())
        for (int n = 1;; ++n) {
            // Numbers start at 01 and must have no gaps: with 01, 02 and 04 in the table, the
            // look-up of 03 ends the series and 04 is not read.
            const auto fact = Lookup(fmt::format("fact_{}_{:02}", identifier, n), "facts");
            if (!fact)
                break;
            _facts.push_back(*fact);
        }
}

void InfoProvider::UpdateGallery() {
    if (!Object())
        return;
    // The answer's list is ignored, because it may belong to an object that has since been
    // replaced; GalleryUpdated asks again for the present one.
    _infoGalleryProvider.MediaListByObjectTag(Object()->GalleryTag(), [this](const auto&) { GalleryUpdated(); });
}

void InfoProvider::GalleryUpdated() {
    // The items are renewed before the event, so that listeners already find the gallery among
    // them.
    UpdateAvailableItems();
    PopulateGallery.Raise();
}

void InfoProvider::UpdateAvailableItems() {
    _availableItems.clear();
    if (!Object())
        return;
    // Keeps the order of TOTAL_ITEMS, which is the order of the menu.
    for (const std::string_view item : TOTAL_ITEMS)
        if (IsInfoItemAvailable(item))
            _availableItems.emplace_back(item);
}

void MakeInfoProviderParts() {
    // Makes the one provider that Instance() hands out.
    Engine::Application::Make<InfoProvider>();
}

} // namespace Orvane::Skyloom
