/*
 * Answers what the atlas lists show from the scene's selection, the search results and the open
 * category. A search comes before an open category, and an open category before the list of
 * categories. The atlas is looked up anew on each call, so a change of body takes effect at once,
 * while the search results stay as they were until UpdateSearchResults runs again.
 */
#include "views/atlas/atlas_provider.h"

#include "scene/bodies/planet.h"
#include "scene/core/solar_system.h"
#include "views/search/word_start_match.h"

namespace Orvane::Skyloom {

void AtlasProvider::SetScene(SolarSystem* scene) {
    _scene = scene;
}

PlanetAtlas* AtlasProvider::CurrentAtlas() const {
    const SolarSystem* scene = _scene.Get();
    const Planet* body = scene && scene->IsLive() ? scene->SelectedPlanet() : nullptr;
    return body ? body->Atlas() : nullptr;
}

int AtlasProvider::GetItemsCount(int /*section*/) const {
    const PlanetAtlas* atlas = CurrentAtlas();
    if (!atlas)
        return 0;
    if (_searchMode)
        return int(_atlasResults.size());
    if (_currentGroup == NO_GROUP)
        return atlas->CategoriesCount();
    // The open category may be another body's.
    return _currentGroup < atlas->CategoriesCount() ? atlas->GetItemsCountInCategory(_currentGroup) : 0;
}

AtlasItem AtlasProvider::GetAtlasItem(int section, int index) const {
    // Call this only after HasRow, which is false without an atlas; the pointer is not tested
    // here.
    const PlanetAtlas& atlas = *CurrentAtlas();
    if (!_searchMode && _currentGroup == NO_GROUP)
        return {.Title = atlas.GetCategoryByIndex(index).name, .IsGroup = true};
    return {.Title = atlas.GetFeatureDataByIndex(FeatureIndex(section, index)).name};
}

int AtlasProvider::FeatureIndex(int /*section*/, int index) const {
    // In a search, row 2 of the results {4, 9, 15} is feature 15; in a category the atlas turns
    // the row's place into a feature index.
    return _searchMode ? _atlasResults.at(std::size_t(index))
                       : CurrentAtlas()->GetItemIndexByIndexInCategory(index, _currentGroup);
}

void AtlasProvider::SelectItem(int section, int index) const {
    if (SolarSystem* scene = _scene.Get(); scene && scene->IsLive() && CurrentAtlas() && HasRow(section, index))
        scene->SelectPOI(FeatureIndex(section, index));
}

bool AtlasProvider::ShouldOpenGroup(int /*section*/, int /*index*/) const {
    return _currentGroup == NO_GROUP && !_searchMode;
}

void AtlasProvider::UpdateSearchResults(std::string_view text) {
    _searchMode = !text.empty();
    _currentGroup = NO_GROUP;
    // Cleared before the early return, so that a text typed without an atlas does not keep the
    // rows of an earlier search.
    _atlasResults.clear();
    const PlanetAtlas* atlas = CurrentAtlas();
    if (!_searchMode || !atlas)
        return;
    const WordStartMatch wanted(text);
    for (int i = 0; i < atlas->FeatureDataCount(); ++i)
        if (const std::string& name = atlas->GetFeatureDataByIndex(i).name; !name.empty() && wanted.Matches(name))
            _atlasResults.push_back(i);
}

const std::string& AtlasProvider::GroupTitle() const {
    return CurrentAtlas()->GetCategoryByIndex(_currentGroup).name;
}

} // namespace Orvane::Skyloom
