/// The data behind the atlas page: the selected body's atlas, which category is open, and the features that a typed
/// text finds. Both lists of the page read it.
#pragma once

#include "engine/base/handle.h"
#include "views/atlas/atlas_item.h"

#include <string_view>
#include <vector>

namespace Orvane::Skyloom {

class PlanetAtlas;
class SolarSystem;

class AtlasProvider {
public:
    static constexpr int NO_GROUP = -1;

    /// The solar system whose selected body's atlas the page shows; none in a scene without it.
    void SetScene(SolarSystem* scene);
    /// Of the scene's selected body; null without a scene, a selection or an atlas.
    PlanetAtlas* CurrentAtlas() const;

    int GetItemsCount(int section) const;
    /// Whether a row is still there. A list made its rows before the state last changed, and may ask for one that
    /// has gone: the common list while it slides away from a category, or any list when the selection changes.
    bool HasRow(int section, int index) const { return index >= 0 && index < GetItemsCount(section); }
    AtlasItem GetAtlasItem(int section, int index) const;
    /// Turns the body to the feature of the row.
    void SelectItem(int section, int index) const;
    /// The feature-table index of a feature row.
    int FeatureIndex(int section, int index) const;
    /// Whether the row is a category: no category is open and nothing is typed.
    bool ShouldOpenGroup(int section, int index) const;
    /// An empty text ends the search. Either way the open category closes.
    void UpdateSearchResults(std::string_view text);

    const std::string& GroupTitle() const;
    int CurrentGroup() const { return _currentGroup; }
    void SetCurrentGroup(int group) { _currentGroup = group; }
    bool IsSearching() const { return _searchMode; }
    const std::vector<int>& SearchResults() const { return _atlasResults; }

private:
    /// Indexes of the feature table, in its order.
    std::vector<int> _atlasResults;
    Engine::Handle<SolarSystem> _scene;
    bool _searchMode = false;
    int _currentGroup = NO_GROUP;
};

} // namespace Orvane::Skyloom
