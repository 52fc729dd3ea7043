/// The atlas of one body: its named surface features and their categories, as its files list them, and the labels
/// written on its globe while the atlas is shown. Only the Moon, Mars, Venus and the Earth have one.
///
/// Sizes are in body radii once loaded. Callers pass indexes within the counts; the look-ups do not check them.
#pragma once

#include "scene/bodies/atlas/location_converter.h"

#include "engine/base/geometry.h"
#include "engine/base/handle.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane::Skyloom {

class Planet;
class POIItem;

class PlanetAtlas {
public:
    /// Labels taken from the pool in one frame; the rest follow in the next.
    static constexpr int MAX_NEW_LABELS_PER_FRAME = 11;

    static bool HasAtlas(std::string_view bodyTag);

    /// Reads the body's two files from the streaming assets. A missing or damaged file is logged and leaves the atlas
    /// empty.
    void LoadAtlas(Planet* body);
    /// The same with tables already read; sizes in kilometres.
    void LoadAtlas(Planet& body, Space::Planets::AtlasData data);

    int CategoriesCount() const { return int(_catData.size()); }
    int FeatureDataCount() const { return int(_data.size()); }
    int GetItemsCountInCategory(int catIndex) const { return int(_catData[std::size_t(catIndex)].fdIndexes.size()); }
    const Space::Planets::FeatureData& GetFeatureDataByIndex(int index) const { return _data[std::size_t(index)]; }
    const Space::Planets::FeatureData& GetFeatureDataByIndexInCategory(int index, int catIndex) const {
        return GetFeatureDataByIndex(GetItemIndexByIndexInCategory(index, catIndex));
    }
    int GetItemIndexByIndexInCategory(int index, int catIndex) const {
        return _catData[std::size_t(catIndex)].fdIndexes[std::size_t(index)];
    }
    const Space::Planets::Category& GetCategoryByIndex(int index) const { return _catData[std::size_t(index)]; }
    /// The first feature of that name, or an empty record.
    Space::Planets::FeatureData GetFeatureDataByName(std::string_view name) const;
    /// Of the first feature of that name; zero for none.
    Engine::Vector3 GetLocationCoordinates(std::string_view name) const;
    /// The features that stand for spacecraft scenes, whose names start with "Scene".
    std::vector<Space::Planets::FeatureData> GetScenes() const;

    /// The first feature of the same name is labelled, at full opacity, whatever its size on the screen, and so are
    /// its `LABELLED_NEIGHBOURS` nearest of its kind while they are in view.
    void SetSelectedFeature(const Space::Planets::FeatureData& feature);
    int SelectedIndex() const { return _selectedIndex; }
    /// In body radii: the span that shows a feature among its surroundings, twice and a bit the distance to its
    /// `NEIGHBOURS`-th nearest feature of its own kind; none for a kind with fewer.
    std::optional<float> NeighbourhoodSpan(int index) const;
    static constexpr int NEIGHBOURS = 3, LABELLED_NEIGHBOURS = 10;

    /// Once a frame while the atlas is on, and once when it goes off, which returns every label. Needs the scene.
    void UpdatePOIItems();
    /// Null while the feature has no label.
    POIItem* Label(int index) const { return _pois.empty() ? nullptr : _pois[std::size_t(index)].Get(); }

    /// The height of a label's letters on the screen, in points.
    static constexpr float MIN_LABEL_HEIGHT = 12, MAX_LABEL_HEIGHT = 20;

private:
    struct Shown {
        int index;
        POIItem* label;
    };
    /// Writes the labels at a readable size and in their proportions; fades out those that near the limb or that a
    /// more important label overlaps, and fades in the others, whole, while one of their three points is in view.
    void PlaceLabels(const std::vector<Shown>& shown);
    bool InView(const POIItem& label) const;
    /// Distance in radians and index of the `count` features of the same kind nearest to that one, nearest first.
    std::vector<std::pair<float, int>> NearestOfKind(int index, int count) const;
    /// Where the label's letters lie, in pixels from the centre of the screen.
    Engine::Rect OnScreen(const POIItem& label) const;

    std::vector<Space::Planets::FeatureData> _data;
    std::vector<Space::Planets::Category> _catData;
    std::vector<Engine::Handle<POIItem>> _pois;
    /// Of each label, towards 0 while it is crowded out.
    std::vector<float> _fades;
    Planet* _parentPlanet = nullptr;
    int _selectedIndex = -1;
    /// Of each feature, whether it is one of the chosen one's nearest of its kind.
    std::vector<bool> _neighbours;
};

} // namespace Orvane::Skyloom
