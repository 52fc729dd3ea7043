/// The search kit's data: tabs of sections of items, where an item may own a tab of further items. Items and tabs are
/// shared, since the index, the results and the pages all list them.
#pragma once

#include "engine/base/event.h"
#include "engine/graphics/assets.h"

#include <any>
#include <deque>
#include <string>

namespace Orvane::Interface {

class SearchTab;
struct SearchItem;
using SearchItemPtr = std::shared_ptr<SearchItem>;
using SearchItems = std::vector<SearchItemPtr>;

struct SearchItem {
    virtual ~SearchItem() = default;

    /// Added to the score of an exact match.
    int Priority = 0;
    /// The row's two lines.
    std::string displayName, comment;
    /// Further texts under which it is found.
    std::vector<std::string> searchTexts;
    Engine::TexturePtr itemImage;
    /// Its row takes input; it can be picked, and not just opened; it is indexed, if it can be picked.
    bool isAccessible = false, isSelectable = false, isSearchable = false;
    /// For the owner.
    std::string name, original;
    std::any optionalParam;

    SearchTab* Children() const { return _children.get(); }
    bool HasChildren() const { return _children != nullptr; }
    /// `parent` is the tab that lists this item.
    SearchTab& AddChildren(std::shared_ptr<SearchTab> children, SearchTab* parent);

private:
    std::shared_ptr<SearchTab> _children;
};

/// The item, followed by its descendants depth first.
SearchItems ThisAndChildren(const SearchItemPtr& item);

class SearchSection {
public:
    explicit SearchSection(std::string title = {}) : Title(std::move(title)) {}

    std::string Title;

    int NumItems() const { return int(_items.size()); }
    const SearchItemPtr& operator[](int index) const { return _items.at(index); }
    /// With their descendants.
    SearchItems Items() const;
    /// Ignores null.
    void AddItem(SearchItemPtr item);
    void AddItems(const SearchItems& items);
    void Clear() { _items.clear(); }

private:
    SearchItems _items;
};

class SearchTab : public Engine::Tracked {
public:
    SearchTab(std::string title, bool isSearchable) : Title(std::move(title)), IsSearchable(isSearchable) {}
    virtual ~SearchTab() = default;

    /// A key of the main string table.
    std::string Title;
    /// Shows the search field and the tab bar, in place of a title and a back button.
    bool IsSearchable;
    Engine::Handle<SearchTab> Parent;
    int currentSortingMode = 0;
    /// The content has changed.
    Engine::Event<> Loaded;

    /// The keys of the sortings that it offers.
    virtual std::vector<std::string> SortingTypes() const { return {}; }
    bool IsRoot() const { return !Parent; }
    int NumSections() const { return int(_sections.size()); }
    SearchSection& operator[](int index) { return _sections.at(index); }
    /// With their descendants.
    SearchItems Items() const;
    SearchSection& AddSection(std::string name = {}) { return _sections.emplace_back(std::move(name)); }
    void Clear() { _sections.clear(); }

    bool HasLoaded() const { return _hasLoaded; }
    void SetHasLoaded(bool loaded);
    void Load();
    /// Empties the tab and loads it again.
    void Reset();

protected:
    /// Fills the tab. One that fills itself later answers false, and calls SetHasLoaded then.
    virtual bool LoadImpl() { return true; }
    void OnLoaded() const { Loaded.Raise(); }

private:
    std::deque<SearchSection> _sections;
    bool _hasLoaded = false;
};

/// An empty tag leaves the row's own.
struct SearchColorTags {
    std::string TitleColorTag, CommentColorTag, IconColorTag, BackgroundColorTag;
};

struct SearchPriority {
    SearchItemPtr Item;
    int Value = 0;
};

} // namespace Orvane::Interface
