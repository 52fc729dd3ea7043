#include "scene/bodies/atlas/planet_atlas.h"

#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/resources/resources.h"
#include "scene/bodies/atlas/poi_item_storage.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/camera_manager.h"

#include <algorithm>
#include <array>

using namespace Engine;
using Orvane::Space::Planets::AtlasData;
using Orvane::Space::Planets::FeatureData;

namespace Orvane::Skyloom {
namespace {

constexpr std::array<std::string_view, 4> ATLAS_BODIES{"Moon", "Mars", "Venus", "Earth"};
constexpr std::string_view SCENE_PREFIX = "Scene";
/// In body radii: the least label, and that of a feature without a size.
constexpr float MIN_DRAW_SIZE = 0.005f, SIZELESS_DRAW_SIZE = 0.004f;
/// K, the label's width in quarters of the shorter screen side: labels appear from the first, are fully seen between
/// the next two, and are gone past the last.
constexpr float K_MIN = 0.1f, K_FULL = 0.3f, K_FADING = 1.3f, K_MAX = 1.7f;
/// A body this many screens across labels only what is near the view's centre and faces the camera.
constexpr float CLOSE_SCREEN_SIZE = 2, CLOSE_FACING = 0.5f;
/// A label's point is in view within about 32 degrees of the view's axis.
constexpr float VIEW_CONE = 0.85f;
/// One scene unit, the Earth's radius.
constexpr float KM_PER_UNIT = 6371;

bool IsScene(const FeatureData& feature) {
    return feature.kind == 0 && feature.name.starts_with(SCENE_PREFIX);
}

/// Of the label, from its size measure K; none outside the range.
std::optional<float> AlphaFor(float k) {
    if (k < K_MIN || k > K_MAX)
        return std::nullopt;
    if (k < K_FULL)
        return (k - K_MIN) / (K_FULL - K_MIN);
    if (k > K_FADING)
        return (K_MAX - k) / (K_MAX - K_FADING);
    return 1.0f;
}

} // namespace

bool PlanetAtlas::HasAtlas(std::string_view bodyTag) {
    return std::ranges::find(ATLAS_BODIES, bodyTag) != ATLAS_BODIES.end();
}

void PlanetAtlas::LoadAtlas(Planet* body) {
    if (!body) {
        Log::Error("ERROR: LoadAtlas for null planet");
        return;
    }
    _parentPlanet = body;
    try {
        LoadAtlas(*body,
                  Space::Planets::LocationConverter::LoadDataBinary(StreamingAssets::Folder(), body->ObjectTag()));
    } catch (const std::runtime_error& error) {
        // The body is still worth visiting without its atlas.
        Log::Error("ERROR: LoadAtlas FileNotLoaded with exception {}", error.what());
        LoadAtlas(*body, {});
    }
}

void PlanetAtlas::LoadAtlas(Planet& body, AtlasData data) {
    _parentPlanet = &body;
    _data = std::move(data.features);
    _catData = std::move(data.categories);
    _pois.assign(_data.size(), nullptr);
    const float radiusKm = body.RealRadius() * KM_PER_UNIT;
    for (int i = 0; i < FeatureDataCount(); ++i) {
        FeatureData& feature = _data[std::size_t(i)];
        feature.realSize /= radiusKm;
        feature.drawSize = feature.realSize == 0 ? SIZELESS_DRAW_SIZE : std::max(MIN_DRAW_SIZE, feature.realSize);
        if (feature.kind >= 0 && feature.kind < CategoriesCount())
            _catData[std::size_t(feature.kind)].fdIndexes.push_back(i);
        else
            Log::Warning("Atlas of {}: {} has no category", body.ObjectTag(), feature.name);
    }
}

FeatureData PlanetAtlas::GetFeatureDataByName(std::string_view name) const {
    const auto found = std::ranges::find(_data, name, &FeatureData::name);
    return found != _data.end() ? *found : FeatureData{};
}

Vector3 PlanetAtlas::GetLocationCoordinates(std::string_view name) const {
    return GetFeatureDataByName(name).loc;
}

std::vector<FeatureData> PlanetAtlas::GetScenes() const {
    std::vector<FeatureData> scenes;
    std::ranges::copy_if(_data, std::back_inserter(scenes),
                         [](const FeatureData& feature) { return feature.name.starts_with(SCENE_PREFIX); });
    return scenes;
}

void PlanetAtlas::SetSelectedFeature(const FeatureData& feature) {
    if (const auto found = std::ranges::find(_data, feature.name, &FeatureData::name); found != _data.end())
        _selectedIndex = int(found - _data.begin());
}

void PlanetAtlas::UpdatePOIItems() {
    if (!_parentPlanet || !_parentPlanet->SurfaceTransform())
        return;
    const bool atlasOn = _parentPlanet->IsAtlasOnTarget();
    const SceneObject& surface = *_parentPlanet->SurfaceTransform();
    const SceneObject& camera = _parentPlanet->Context().Rig().MainCameraTransform();
    const Vector3 centre = surface.Position(), eye = camera.Position(), forward = camera.Forward();
    const Vector3 toCentre = (centre - eye).Normalized();
    const float screenSize = _parentPlanet->PlanetScreenSize();
    int taken = 0;

    for (int i = 0; i < FeatureDataCount(); ++i) {
        const FeatureData& feature = _data[std::size_t(i)];
        if (IsScene(feature))
            continue;
        bool eligible = false;
        float alpha = 1;
        if (atlasOn) {
            const Vector3 place = surface.TransformPoint(feature.loc);
            const float nearAxis = Vector3::Dot(forward, (place - eye).Normalized());
            const float facing = Vector3::Dot(-toCentre, (place - centre).Normalized());
            if (const auto shown = AlphaFor(feature.drawSize * screenSize)) {
                eligible = screenSize < CLOSE_SCREEN_SIZE || (nearAxis >= CLOSE_FACING && facing >= CLOSE_FACING);
                alpha = *shown;
            }
        }
        const bool selected = i == _selectedIndex;
        Handle<POIItem>& label = _pois[std::size_t(i)];
        if (atlasOn && (eligible || selected)) {
            if (!label) {
                if (taken == MAX_NEW_LABELS_PER_FRAME)
                    continue;
                label = &POIItemStorage::ActivateItem(*_parentPlanet->POIs(), feature);
                ++taken;
            }
            ShowLabel(*label, selected ? 1 : alpha);
        } else if (label) {
            POIItemStorage::DeactivateItem(*std::exchange(label, nullptr));
        }
    }
}

void PlanetAtlas::ShowLabel(POIItem& label, float alpha) const {
    label.SetTextColor(label.TextColor().WithAlpha(alpha));
    const SceneObject& surface = *_parentPlanet->SurfaceTransform();
    const SceneObject& camera = _parentPlanet->Context().Rig().MainCameraTransform();
    const Vector3 eye = camera.Position(), forward = camera.Forward();
    bool visible = false;
    for (const Vector3 point : label.loc) {
        const Vector3 sight = (surface.TransformPoint(point) - eye).Normalized();
        visible =
            Vector3::Dot(forward, sight) > VIEW_CONE && Vector3::Dot(surface.TransformDirection(point), sight) < 0;
        if (visible)
            break;
    }
    label.Object().SetActive(visible);
}

} // namespace Orvane::Skyloom
