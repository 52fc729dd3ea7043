/// What the info panel shows of one object: its general, figures and interior pages as complete HTML, the address of
/// its encyclopedia article, its short facts, the ids of its gallery pictures and which of the panel's items exist for
/// it. There is one for each run of the app; the object is set before the panel opens, and the content is rebuilt only
/// when the object changes. Main thread only.
#pragma once

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "online/gallery/info_gallery_provider.h"

#include <array>
#include <map>
#include <random>

namespace Orvane::Skyloom {

class IInfoObject;

class InfoProvider {
public:
    /// The panel's items, in the order of its menu. A menu button is named "Menu" and the item.
    static constexpr std::array<std::string_view, 7> TOTAL_ITEMS{"Object", "GenInfo", "Figures", "Interior",
                                                                 "Atlas",  "Gallery", "Wiki"};
    /// Every page names this style sheet through "%CSS_TAG%".
    static constexpr std::string_view CSS_NAME = "template_iphone";

    static InfoProvider& Instance();

    InfoProvider();

    /// Null also once the object has gone with its scene.
    const IInfoObject* InfoObject() const { return Object(); }
    /// Rebuilds the content when the object, or its tag, differs from the last one: the star bodies are reused for
    /// whichever star is chosen. Null empties it.
    void SetInfoObject(const IInfoObject* object);
    void UpdateInfoData();

    /// "Info" without an object.
    std::string Title() const;
    const std::string& generalInfoBody() const { return _generalInfoBody; }
    const std::string& figuresBody() const { return _figuresBody; }
    const std::string& interiorBody() const { return _interiorBody; }
    /// Empty for none.
    const std::string& wikiUrlString() const { return _wikiUrlString; }
    const std::vector<std::string>& Facts() const { return _facts; }
    const std::vector<std::string>& AvailableItems() const { return _availableItems; }
    /// The media ids of the object's gallery that have been loaded, in the gallery's order.
    std::vector<std::string> galleryDescription() const;

    /// One of the facts at random, the first and the last half as often as each of the others; "FACTS_NOT_AVAILABLE"
    /// for none.
    std::string GetFact();
    /// The label of a menu button or of a key of the table "infoview".
    std::string LocalizeItem(std::string_view name) const;
    bool IsInfoItemAvailable(std::string_view identifier) const;

    /// Where the picture is, or will be once downloaded; none before its record is loaded.
    std::optional<std::filesystem::path> imagePath(const std::string& imageId, bool isThumb) const;
    /// Fetches the picture into the cache when it is missing, then raises PictureDownloaded.
    void DownloadIfRequired(const std::string& imageId, bool isThumb);

    /// 0 for screens of about 4:3, 1 for 3:2, 2 for 16:9 and wider; asked anew at each call.
    static int ScreenProportions();
    /// Of every thumbnail, in points.
    static Engine::Vector2 ThumbSize();
    /// Of a full picture, in pixels.
    static Engine::Vector2 ImageSize();

    static std::string ReplaceCSSTag(std::string html);
    /// The rows of the figures table, in the order of the table "info".
    std::string GenerateFiguresTable() const;

    /// The gallery list of the object has arrived.
    Engine::Event<> PopulateGallery;
    /// A picture of `imageId` is in the cache now: its thumbnail when `isThumb`.
    Engine::Event<const std::string&, bool> PictureDownloaded;

private:
    void UpdateGenInfo();
    /// For a satellite, whether and how the scene draws it on the date shown.
    std::string OrbitNote() const;
    void UpdateFigures();
    void UpdateWikiLink();
    void UpdateInterior();
    void UpdateFacts();
    void UpdateGallery();
    void UpdateAvailableItems();
    void GalleryUpdated();
    /// The template with its style sheet and one placeholder filled; empty when it cannot be read.
    static std::string FillTemplate(std::string_view file, std::string_view placeholder, std::string_view content);

    /// The object, unless it was a scene's and has gone: the provider lives for the run, and answers such as the
    /// gallery's may come after the user has left the object's scene.
    const IInfoObject* Object() const { return !_objectLife || _objectLife->IsAlive() ? _object : nullptr; }

    const IInfoObject* _object = nullptr;
    /// Of a scene's object; none for one that lives as long as its caller says.
    std::optional<Engine::LifeToken> _objectLife;
    std::string _objectTag;
    Service::Gallery::InfoGalleryProvider _infoGalleryProvider;
    std::vector<std::string> _facts;
    std::string _generalInfoBody, _interiorBody, _figuresBody, _wikiUrlString;
    std::vector<std::string> _availableItems;
    std::mt19937 _random{std::random_device()()};
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeInfoProviderParts();

} // namespace Orvane::Skyloom
