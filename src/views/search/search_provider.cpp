/*
 * Stores every entry once in a single list and refers to it by its index there; tabs, groups and
 * search results are lists of such indices. Rows picks the list that a tab number stands for, and
 * the reading functions and SelectItem all go through it, so a row number means something only
 * together with the tab and the present group or results. Init and SetTabCount must come before
 * the entries are added, since icons need the suffix and ListInTab needs the tabs.
 */
#include "views/search/search_provider.h"

#include "core/localization/localization.h"
#include "core/utils/pixel_scale.h"
#include "engine/graphics/texture.h"

#include "views/search/word_start_match.h"

#include <algorithm>

namespace Orvane::Skyloom {
namespace {

/// Bodies, movies, the craft's scenes and bookmarks, in the order in which the index holds them and the results
/// list them.
int KindOf(const SearchEntry& entry) {
    switch (entry.tabIndex) {
    case SearchViewCategory::Movies: return 1;
    case SearchViewCategory::Bookmarks: return 3;
    // Scenes share the Satellites tab with real satellites and are told apart only by their key,
    // such as "Scene07".
    default: return entry.tabIndex == SearchViewCategory::Satellites && entry.original.starts_with("Scene") ? 2 : 0;
    }
}

} // namespace

void SearchProvider::Init() {
    _ext = Utils::PixelScale(1) >= 2 ? "@2x" : "";
}

void SearchProvider::SetTabCount(int tabCount) {
    _tabItems.resize(_tabItems.size() + tabCount);
}

void SearchProvider::AddSolarObject(const std::string& name, const std::vector<std::string>& children, bool available) {
    const int body = AddBody(name, SearchViewCategory::Solar, "Planets/" + name + "small", available);
    ListInTab(body);
    // A body without moons gets an empty list too, so opening it as a group finds a list instead
    // of throwing.
    _children[body] = {};
    for (const std::string& moon : children)
        AddMember(body, moon, "Moons/", available);
}

void SearchProvider::AddSatellite(const std::string& name, bool available) {
    const int satellite = AddBody(name, SearchViewCategory::Satellites, "Satellites/" + name, available);
    ListInTab(satellite);
    const std::string key = name + "long";
    // A text equal to its key means that there is no long name, and the key itself should not be
    // searchable.
    if (std::string longName = Localization::Localize(key); longName != key)
        _searchItems[satellite].searchTexts.push_back(std::move(longName));
}

void SearchProvider::AddStar(const std::string& name, bool available) {
    ListInTab(AddBody(name, SearchViewCategory::Stars, "Stars/Star", available));
}

void SearchProvider::AddScene(const Spacecraft::SceneItem& sceneItem) {
    ListInTab(
        Add({sceneItem.sceneTitle, sceneItem.sceneStringID, {}, sceneItem.sceneIcon, SearchViewCategory::Satellites}));
}

void SearchProvider::AddMovie(const std::string& movieStringID, const std::string& movieTitle,
                              Engine::TexturePtr movieIcon) {
    const int movie = Add({movieTitle, movieStringID, {}, std::move(movieIcon), SearchViewCategory::Movies});
    const std::string keywords = Localization::Localize(movieStringID + "_keywords", "store");
    // With no keywords in the table the key comes back, and it ends this way; the movie is then
    // found by its title alone.
    if (keywords.ends_with("_keywords"))
        return;
    constexpr std::string_view SEPARATOR = ", ";
    // "sun, %moon%" gives "sun" from 0 to 3, then starts at 5 and, finding no further separator,
    // takes "%moon%" up to the end at 11, which is looked up as "moon". The next start, 13, ends
    // the loop. Empty pieces are dropped.
    for (std::size_t start = 0; start <= keywords.size();) {
        const std::size_t end = std::min(keywords.find(SEPARATOR, start), keywords.size());
        std::string word = keywords.substr(start, end - start);
        if (word.size() >= 2 && word.starts_with('%') && word.ends_with('%'))
            word = Localization::Localize(word.substr(1, word.size() - 2));
        if (!word.empty())
            _searchItems[movie].searchTexts.push_back(std::move(word));
        start = end + SEPARATOR.size();
    }
}

void SearchProvider::AddBookmark(const std::string& id, const std::string& name, Engine::TexturePtr icon,
                                 const std::vector<std::string>& keywords) {
    Add({name, id, keywords, std::move(icon), SearchViewCategory::Bookmarks});
}

SearchItem SearchProvider::GetSearchItem(int tabIndex, int index) const {
    const SearchEntry& entry = GetSearchEntry(tabIndex, index);
    // Results show no group button, even for a planet with moons, because a group can be opened
    // only from a row of the first tab.
    return {entry.displayName, entry.hasChildren && tabIndex != NO_TAB, entry.isSelectable, entry.itemImage};
}

bool SearchProvider::ShouldOpenGroup(int tabIndex, int index) const {
    const SearchEntry& entry = GetSearchEntry(tabIndex, index);
    return !entry.isSelectable && entry.hasChildren;
}

void SearchProvider::SelectItem(int tabIndex, int index) {
    const SearchEntry& entry = GetSearchEntry(tabIndex, index);
    if (!entry.isAccessible)
        return;
    // A moon "Io" filed under "Jupiter" is reported as "Jupiter/Io", a planet by its key alone.
    const std::string group = entry.parentIndex < 0 ? "" : _searchItems[entry.parentIndex].original + "/";
    ItemSelected.Raise(entry.tabIndex, group + entry.original);
}

void SearchProvider::SetCurrentGroup(int row) {
    // The row is turned into an entry index at once, so the open group does not depend on which
    // tab is shown later.
    _currentGroup = row == NO_GROUP ? NO_GROUP : _tabItems.at(0).at(row);
}

void SearchProvider::UpdateSearchResults(std::string_view text) {
    _searchResults.clear();
    _currentGroup = NO_GROUP;
    const WordStartMatch wanted(text);
    const auto matches = [&](const std::string& searchText) { return wanted.Matches(searchText); };
    // An entry is taken once however many of its texts match. Groups that only open a list, such
    // as the comets, are left out, but their members are found.
    for (int i = 0; i < std::ssize(_searchItems); ++i)
        if (_searchItems[i].isSelectable && std::ranges::any_of(_searchItems[i].searchTexts, matches))
            _searchResults.push_back(i);
    // The kinds of rows stay in the index's order. In each, a row named by the text comes first, then those whose
    // names start with it, then those that only mention it, each in the index's order.
    std::ranges::stable_sort(_searchResults, {}, [&](int row) {
        return std::pair{KindOf(_searchItems[row]), wanted.FitOf(_searchItems[row].displayName)};
    });
}

// Callers pass only the extra search texts; the display name is put before them here.
int SearchProvider::Add(SearchEntry entry) {
    entry.searchTexts.insert(entry.searchTexts.begin(), entry.displayName);
    _searchItems.push_back(std::move(entry));
    return int(_searchItems.size()) - 1;
}

int SearchProvider::AddBody(const std::string& name, SearchViewCategory category, const std::string& icon,
                            bool available) {
    return Add({Localization::Localize("name_" + name, "name"), name, {}, LoadIcon(icon), category, available});
}

void SearchProvider::AddMember(int group, const std::string& name, const std::string& folder, bool available) {
    // Adding can move the whole vector, so the member and its group are reached by index and not
    // through references kept across the call.
    const int member = AddBody(name, SearchViewCategory::Solar, folder + name + "small", available);
    _searchItems[member].parentIndex = group;
    _searchItems[group].hasChildren = true;
    // Members are not listed in a tab: they show up in their group or among the results.
    _children[group].push_back(member);
}

void SearchProvider::AddGroupedObject(const std::string& groupType, int& groupNumber, const std::string& name,
                                      bool available) {
    // The group's entry is made with its first member and its index kept in the caller's variable,
    // so a group without members never appears.
    if (groupNumber == NO_GROUP) {
        groupNumber = Add({.displayName = Localization::Localize(groupType),
                           .original = groupType,
                           .itemImage = LoadIcon("Planets/" + groupType + "small"),
                           .isSelectable = false});
        ListInTab(groupNumber);
    }
    AddMember(groupNumber, name, "Dwarfs&Comets/", available);
}

void SearchProvider::ListInTab(int entry) {
    // Throws for a category beyond the tabs set up, so movies and bookmarks, which have none in
    // the panel, must not be listed.
    _tabItems.at(std::size_t(_searchItems[entry].tabIndex)).push_back(entry);
}

Engine::TexturePtr SearchProvider::LoadIcon(const std::string& icon) const {
    return Engine::Texture::Load("Textures/Interface/Search/" + icon + _ext);
}

const std::vector<int>& SearchProvider::Rows(int tabIndex) const {
    if (tabIndex != NO_TAB)
        return _tabItems.at(tabIndex);
    // An open group hides the results, so UpdateSearchResults closes it before new ones are shown.
    // The group must have an entry in _children, or this throws.
    return GroupMode() ? _children.at(_currentGroup) : _searchResults;
}

} // namespace Orvane::Skyloom
