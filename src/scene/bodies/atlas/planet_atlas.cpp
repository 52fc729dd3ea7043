#include "scene/bodies/atlas/planet_atlas.h"

#include "core/utils/pixel_scale.h"
#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/time.h"
#include "scene/bodies/atlas/poi_item_storage.h"
#include "scene/bodies/parts/caption_layout.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/camera_manager.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Engine;
using Orvane::Space::Planets::AtlasData;
using Orvane::Space::Planets::FeatureData;
using Orvane::Space::Planets::SurfaceDirection;

namespace Orvane::Skyloom {
namespace {

constexpr std::array<std::string_view, 4> ATLAS_BODIES{"Moon", "Mars", "Venus", "Earth"};
constexpr std::string_view SCENE_PREFIX = "Scene";
/// In body radii: the least label, and that of a feature without a size.
constexpr float MIN_DRAW_SIZE = 0.005f, SIZELESS_DRAW_SIZE = 0.004f;
/// K, the label's width in quarters of the shorter screen side: labels are written between the two.
constexpr float K_MIN = 0.1f, K_MAX = 1.7f;
/// The most that a label is narrowed or lowered to keep its proportions near the limb; one that needs more is left out.
constexpr float MAX_STRETCH = 2.5f;
/// In points: the least room between two labels.
constexpr float LABEL_GAP = 6;
/// A body this many screens across labels only what is near the view's centre and faces the camera.
constexpr float CLOSE_SCREEN_SIZE = 2, CLOSE_FACING = 0.5f;
/// A label's point is in view within about 32 degrees of the view's axis.
constexpr float VIEW_CONE = 0.85f;
/// How squarely a label's ends must face the camera for it to be seen whole.
constexpr float LIMB_FACING = 0.35f;
/// Opacity per second of a label that is crowded out, nears the limb, or comes back.
constexpr float CROWD_FADE_RATE = 4;
/// One scene unit, the Earth's radius.
constexpr float KM_PER_UNIT = 6371;

bool IsScene(const FeatureData& feature) {
    return feature.kind == 0 && feature.name.starts_with(SCENE_PREFIX);
}

/// Whether a label of size measure K is written at all. One that is written is written whole: it comes and goes by the
/// crowd's fade, never stays faint.
bool SizedToShow(float k) {
    return k >= K_MIN && k <= K_MAX;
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
    _fades.assign(_data.size(), 0);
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
    const auto found = std::ranges::find(_data, feature.name, &FeatureData::name);
    if (found == _data.end())
        return;
    _selectedIndex = int(found - _data.begin());
    _neighbours.assign(_data.size(), false);
    for (const auto& [distance, index] : NearestOfKind(_selectedIndex, LABELLED_NEIGHBOURS))
        _neighbours[std::size_t(index)] = true;
}

std::vector<std::pair<float, int>> PlanetAtlas::NearestOfKind(int index, int count) const {
    const FeatureData& feature = GetFeatureDataByIndex(index);
    std::vector<std::pair<float, int>> nearest;
    for (int i = 0; i < FeatureDataCount(); ++i) {
        const FeatureData& other = _data[std::size_t(i)];
        if (i != index && other.kind == feature.kind && !IsScene(other))
            nearest.emplace_back(std::acos(std::clamp(Vector3::Dot(feature.loc, other.loc), -1.0f, 1.0f)), i);
    }
    const auto end = nearest.begin() + std::min(std::ptrdiff_t(count), std::ssize(nearest));
    std::ranges::partial_sort(nearest, end);
    nearest.erase(end, nearest.end());
    return nearest;
}

std::optional<float> PlanetAtlas::NeighbourhoodSpan(int index) const {
    // The neighbours sit within the view's shorter side, with a margin for their names.
    constexpr float MARGIN = 1.25f;
    const std::vector<std::pair<float, int>> nearest = NearestOfKind(index, NEIGHBOURS);
    if (int(nearest.size()) < NEIGHBOURS)
        return std::nullopt;
    return 2 * MARGIN * nearest.back().first;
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
    std::vector<Shown> shown;
    for (int i = 0; i < FeatureDataCount(); ++i) {
        const FeatureData& feature = _data[std::size_t(i)];
        if (IsScene(feature))
            continue;
        bool eligible = false;
        if (atlasOn) {
            const Vector3 place = surface.TransformPoint(feature.loc);
            const float nearAxis = Vector3::Dot(forward, (place - eye).Normalized());
            const float facing = Vector3::Dot(-toCentre, (place - centre).Normalized());
            if (SizedToShow(feature.drawSize * screenSize)) {
                eligible = screenSize < CLOSE_SCREEN_SIZE || (nearAxis >= CLOSE_FACING && facing >= CLOSE_FACING);
            } else if (!_neighbours.empty() && _neighbours[std::size_t(i)] && nearAxis >= VIEW_CONE &&
                       facing >= CLOSE_FACING) {
                // A chosen place is seen among its nearest of its kind in view, however small they are.
                eligible = true;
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
            shown.push_back({i, label.Get()});
        } else if (label) {
            POIItemStorage::DeactivateItem(*std::exchange(label, nullptr));
            _fades[std::size_t(i)] = 0;
        }
    }
    PlaceLabels(shown);
}

void PlanetAtlas::PlaceLabels(const std::vector<Shown>& shown) {
    const SceneObject& surface = *_parentPlanet->SurfaceTransform();
    const CameraManager& rig = _parentPlanet->Context().Rig();
    const Vector3 eye = rig.MainCameraTransform().Position();
    const float scale = Utils::PixelScale(1);
    const Rect screen = Rect::Around({}, {rig.HudCameraPixelWidth(), rig.HudCameraPixelHeight()});

    std::vector<CaptionLayout::Candidate> candidates;
    std::vector<bool> readable;
    for (const Shown& item : shown) {
        POIItem& label = *item.label;
        const FeatureData& feature = label.data;
        // Seen whole, or not at all: a label goes before either end reaches the limb.
        float facing = 1;
        for (const Vector3 end : {label.loc[0], label.loc[2]}) {
            const Vector3 sight = (surface.TransformPoint(end) - eye).Normalized();
            facing = std::min(facing, -Vector3::Dot(surface.TransformDirection(end).Normalized(), sight));
        }

        // Written at a readable size, whatever the feature's own, and in its text's proportions however the globe's
        // curve foreshortens it: the line is measured across its middle and along it as it is drawn now, and written
        // again larger or smaller, narrower or lower.
        const float aspect = label.TextAspect();
        const float halfHeight = label.HalfHeightDegrees();
        const auto onScreen = [&](Vector3 point) { return rig.MainToScreen(label.Object().TransformPoint(point)); };
        const Vector3 bottom = onScreen(SurfaceDirection(feature.lat - halfHeight, feature.lon)),
                      top = onScreen(SurfaceDirection(feature.lat + halfHeight, feature.lon));
        const Vector3 left = onScreen(label.loc[0]), right = onScreen(label.loc[2]);
        bool inProportion = false;
        if (aspect > 0 && bottom.z > 0 && top.z > 0 && left.z > 0 && right.z > 0) {
            const float height = Vector2::Distance(bottom.XY(), top.XY());
            const float width = Vector2::Distance(left.XY(), right.XY());
            const float natural = height / label.SizeScale();
            // The chosen place's name stands out of its neighbours'.
            const float least = item.index == _selectedIndex ? MAX_LABEL_HEIGHT : MIN_LABEL_HEIGHT;
            const float stretch = height > 0 && width > 0 ? label.Stretch() * aspect * width / height : MAX_STRETCH;
            inProportion = stretch >= 1 / MAX_STRETCH && stretch <= MAX_STRETCH;
            label.SetShape(CaptionLayout::ReadableScale(natural, least * scale, MAX_LABEL_HEIGHT * scale),
                           std::clamp(stretch, 1 / MAX_STRETCH, MAX_STRETCH));
        }

        // A label that the screen's edge would cut is left out.
        const Rect box = aspect > 0 ? OnScreen(label) : Rect{};
        const bool inside =
            box.x >= screen.x && box.y >= screen.y && box.XMax() <= screen.XMax() && box.YMax() <= screen.YMax();
        const bool candidate = aspect > 0 && inProportion && facing >= LIMB_FACING && inside && InView(label);
        // A label already shown keeps its place from a newcomer of the same size, so that the two do not swap.
        constexpr float SHOWN_BONUS = 1e-6f;
        const float importance = item.index == _selectedIndex
                                     ? std::numeric_limits<float>::max()
                                     : feature.realSize + (_fades[std::size_t(item.index)] >= 0.5f ? SHOWN_BONUS : 0);
        // One that cannot be read stands in no other's way; the others keep a little room around them.
        const float gap = LABEL_GAP * scale / 2;
        candidates.push_back({candidate ? Rect{box.x - gap, box.y - gap, box.width + 2 * gap, box.height + 2 * gap}
                                        : Rect{-1e9f, -1e9f, 0, 0},
                              importance});
        readable.push_back(candidate);
    }
    // The larger feature keeps its name; the smaller waits until the camera comes close enough to part them.
    const std::vector<bool> kept = CaptionLayout::Thin(candidates, _parentPlanet->Context().CoveredScreen());
    const float step = CROWD_FADE_RATE * Time::DeltaTime();
    for (std::size_t n = 0; n < shown.size(); ++n) {
        const Shown& item = shown[n];
        float& fade = _fades[std::size_t(item.index)];
        const bool selected = item.index == _selectedIndex;
        fade = selected ? 1 : Mathf::MoveTowards(fade, readable[n] && kept[n] ? 1 : 0, step);
        POIItem& label = *item.label;
        label.SetTextColor(label.TextColor().WithAlpha(fade));
        label.Object().SetActive(fade > 0.004f && InView(label));
    }
}

Rect PlanetAtlas::OnScreen(const POIItem& label) const {
    const CameraManager& rig = _parentPlanet->Context().Rig();
    Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (const Vector3 vertex : label.SphericalMesh().Data().vertices) {
        const Vector2 point = rig.MainToScreen(label.Object().TransformPoint(vertex)).XY();
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return Rect::MinMax(low.x, low.y, high.x, high.y);
}

bool PlanetAtlas::InView(const POIItem& label) const {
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
    return visible;
}

} // namespace Orvane::Skyloom
