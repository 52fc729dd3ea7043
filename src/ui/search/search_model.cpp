/*
 * Flattens the tree of items and tracks whether a tab has loaded. Items of a tab, of a section and
 * ThisAndChildren call each other down the tree, and SetHasLoaded is where a change of state
 * raises Loaded.
 */
#include "ui/search/search_model.h"

#include <algorithm>

namespace Orvane::Interface {

// `children` must not be null, as it is dereferenced at once.
SearchTab& SearchItem::AddChildren(std::shared_ptr<SearchTab> children, SearchTab* parent) {
    _children = std::move(children);
    _children->Parent = parent;
    return *_children;
}

SearchItems ThisAndChildren(const SearchItemPtr& item) {
    SearchItems items = item->HasChildren() ? item->Children()->Items() : SearchItems();
    // The item goes in front of its descendants: A with children B and D, where B owns C, gives A,
    // B, C, D.
    items.insert(items.begin(), item);
    return items;
}

SearchItems SearchSection::Items() const {
    SearchItems items;
    for (const SearchItemPtr& item : _items)
        std::ranges::move(ThisAndChildren(item), std::back_inserter(items));
    return items;
}

void SearchSection::AddItem(SearchItemPtr item) {
    if (item)
        _items.push_back(std::move(item));
}

void SearchSection::AddItems(const SearchItems& items) {
    for (const SearchItemPtr& item : items)
        AddItem(item);
}

SearchItems SearchTab::Items() const {
    SearchItems items;
    for (const SearchSection& section : _sections)
        std::ranges::move(section.Items(), std::back_inserter(items));
    return items;
}

void SearchTab::SetHasLoaded(bool loaded) {
    if (std::exchange(_hasLoaded, loaded) != loaded)
        OnLoaded();
}

void SearchTab::Load() {
    if (!_hasLoaded)
        SetHasLoaded(LoadImpl());
}

// A loaded tab raises Loaded once while empty, and again if LoadImpl answers true.
void SearchTab::Reset() {
    Clear();
    SetHasLoaded(false);
    Load();
}

} // namespace Orvane::Interface
