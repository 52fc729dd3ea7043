/// The index behind the search panel: every entry once, the tabs and groups as lists of entries, and the results of the
/// last typed text.
#pragma once

#include "engine/base/event.h"
#include "engine/graphics/assets.h"
#include "views/search/scene_item.h"

#include <map>
#include <string>
#include <vector>

namespace Orvane::Skyloom {

/// The first three are also the numbers of the panel's tabs. The others are found only by typing.
enum class SearchViewCategory { Solar, Satellites, Stars, Movies, Bookmarks };

struct SearchEntry {
    /// Already translated.
    std::string displayName;
    /// The key that a pick reports.
    std::string original;
    /// The display name comes first.
    std::vector<std::string> searchTexts;
    Engine::TexturePtr itemImage;
    SearchViewCategory tabIndex = SearchViewCategory::Solar;
    /// An entry that is not accessible is listed, but a pick does nothing.
    bool isAccessible = true;
    /// A group that is not selectable only opens its list.
    bool isSelectable = true;
    bool hasChildren = false;
    int parentIndex = -1;
};

/// What a row shows.
struct SearchItem {
    std::string Title;
    bool IsGroup = false, IsSelectable = true;
    Engine::TexturePtr Icon;
};

class SearchProvider {
public:
    /// In place of a tab: the members of the open group, or else the results of the typed text.
    static constexpr int NO_TAB = -1;
    static constexpr int NO_GROUP = -1;

    /// The item's name is its key, after that of its group and a slash if it has one.
    Engine::Event<SearchViewCategory, const std::string&> ItemSelected;

    /// Chooses the icons' size.
    void Init();
    void SetTabCount(int tabCount);

    void AddSolarObject(const std::string& name, const std::vector<std::string>& children, bool available);
    void AddComet(const std::string& name, bool available) {
        AddGroupedObject("comets", _cometGroupNumber, name, available);
    }
    void AddDwarf(const std::string& name, bool available) {
        AddGroupedObject("dwarfs", _dwarfGroupNumber, name, available);
    }
    void AddSatellite(const std::string& name, bool available);
    void AddStar(const std::string& name, bool available);
    /// A guided movie, found by its title and by the words of "<id>_keywords" in the "store" table; "%key%" among
    /// them stands for that key's text in the main table.
    void AddMovie(const std::string& movieStringID, const std::string& movieTitle, Engine::TexturePtr movieIcon);
    /// A spacecraft scene, listed in the Mission tab and found by its title.
    void AddScene(const Spacecraft::SceneItem& sceneItem);
    void AddBookmark(const std::string& id, const std::string& name, Engine::TexturePtr icon,
                     const std::vector<std::string>& keywords);

    int GetItemsCount(int tabIndex) const { return int(Rows(tabIndex).size()); }
    const SearchEntry& GetSearchEntry(int tabIndex, int index) const { return _searchItems[Rows(tabIndex).at(index)]; }
    SearchItem GetSearchItem(int tabIndex, int index) const;
    bool ShouldOpenGroup(int tabIndex, int index) const;
    void SelectItem(int tabIndex, int index);

    /// Takes a row of the first tab, the only one with groups, or NO_GROUP.
    void SetCurrentGroup(int row);
    bool GroupMode() const { return _currentGroup != NO_GROUP; }
    const std::string& GroupTitle() const { return _searchItems.at(_currentGroup).displayName; }

    /// Finds the entries with a word that starts with the text, in any case. Closes the open group.
    void UpdateSearchResults(std::string_view text);

private:
    /// Each answers the new entry's index. `icon` follows "Textures/Interface/Search/".
    int Add(SearchEntry entry);
    int AddBody(const std::string& name, SearchViewCategory category, const std::string& icon, bool available);
    void AddMember(int group, const std::string& name, const std::string& folder, bool available);
    void AddGroupedObject(const std::string& groupType, int& groupNumber, const std::string& name, bool available);
    void ListInTab(int entry);
    Engine::TexturePtr LoadIcon(const std::string& icon) const;
    const std::vector<int>& Rows(int tabIndex) const;

    std::vector<SearchEntry> _searchItems;
    std::vector<std::vector<int>> _tabItems;
    std::map<int, std::vector<int>> _children;
    std::vector<int> _searchResults;
    int _currentGroup = NO_GROUP, _cometGroupNumber = NO_GROUP, _dwarfGroupNumber = NO_GROUP;
    std::string _ext;
};

} // namespace Orvane::Skyloom
