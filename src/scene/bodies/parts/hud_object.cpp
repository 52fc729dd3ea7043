#include "scene/bodies/parts/hud_object.h"

#include "core/utils/pixel_scale.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "engine/text/text_mesh.h"
#include "scene/bodies/parts/caption_layout.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/camera_manager.h"
#include "scene/scene_layers.h"

#include <algorithm>
#include <array>
#include <optional>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// Opacity per second.
constexpr float FADE_RATE = 2;
/// Half the marker sprite and half the caption's height, in points, as the body templates make them.
constexpr float MARKER_HALF_SIZE = 8, CAPTION_HALF_HEIGHT = 7;
/// The most that perspective widens a disc at the edges of the view, beyond its screen size.
constexpr float PERSPECTIVE_STRETCH = 3;
/// In points: what is kept clear between a caption and the screen's edge, and between two captions.
constexpr float EDGE_MARGIN = 4, CAPTION_GAP = 2;

void Paint(Renderer& renderer, Color color) {
    renderer.SetEnabled(color.a > 0.004f);
    renderer.OwnMaterial()->SetColor(color);
}

constexpr int OUTLINE_POINTS = 24;
using Outline = std::array<Vector2, OUTLINE_POINTS>;

/// A sphere's outline on the HUD camera, in pixels from the centre of the screen. Perspective stretches a disc away
/// from the middle of the view, beyond the circle that the body's screen size gives. None when the camera is inside
/// the sphere or the outline reaches behind the camera.
std::optional<Outline> OutlineOf(const CameraManager& rig, Vector3 centre, float radius) {
    const Vector3 toCentre = centre - rig.MainPosition;
    const float distance = toCentre.Magnitude();
    if (distance <= radius)
        return std::nullopt;
    // The circle along which the lines of sight graze the sphere.
    const Vector3 ahead = toCentre / distance;
    const float sine = radius / distance, cosine = std::sqrt(1 - sine * sine);
    const Vector3 middle = rig.MainPosition + ahead * (distance * cosine * cosine);
    const float reach = distance * cosine * sine;
    const Vector3 across =
        Vector3::Cross(ahead, std::abs(ahead.y) < 0.9f ? Vector3::Up() : Vector3::Right()).Normalized();
    const Vector3 up = Vector3::Cross(ahead, across);
    Outline outline;
    for (int i = 0; i < OUTLINE_POINTS; ++i) {
        const float angle = 2 * Mathf::PI * float(i) / OUTLINE_POINTS;
        const Vector3 point = rig.MainToScreen(middle + (across * std::cos(angle) + up * std::sin(angle)) * reach);
        if (point.z < 0)
            return std::nullopt;
        outline[std::size_t(i)] = point.XY();
    }
    return outline;
}

/// Whether a point lies inside a convex outline or within `margin` pixels of it.
bool Covers(const Outline& outline, Vector2 point, float margin) {
    Vector2 middle;
    for (const Vector2 corner : outline)
        middle = middle + corner / OUTLINE_POINTS;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 from = outline[i], edge = outline[(i + 1) % outline.size()] - from;
        Vector2 outwards = Vector2{edge.y, -edge.x}.Normalized();
        if (Vector2::Dot(outwards, middle - from) > 0)
            outwards = outwards * -1;
        if (Vector2::Dot(point - from, outwards) > margin)
            return false;
    }
    return true;
}

} // namespace

void HudObject::Construct(const Planet& owner) {
    if (!_target) {
        _target = Object().Find("target");
        _captionOffsetY = _target->Find("caption")->LocalPosition().y;
    }
    _owner = &owner;
    Object().SetName(owner.ObjectTag());
    for (TextMesh* caption : Object().GetComponentsInChildren<TextMesh>(Inactive::Include))
        caption->SetText(owner.Title());
}

void HudObject::FixUpdate(float visibility) {
    const IBodyContext& scene = _owner->Context();
    const CameraManager& rig = scene.Rig();
    const float shorterSide = std::min(rig.HudCameraPixelWidth(), rig.HudCameraPixelHeight());
    _lastHudPosition = rig.MainToScreen(_owner->LastPosition());
    const Vector2 marker = _lastHudPosition.XY();
    float captionY = _captionOffsetY;
    if (_owner->LODIndex() >= 0) {
        // The caption hangs below the disc as drawn.
        float below = _owner->PlanetScreenSize() * shorterSide / 2;
        if (const auto outline = OutlineOf(rig, _owner->LastPosition(), _owner->Radius()))
            for (const Vector2 point : *outline)
                below = std::max(below, marker.y - point.y);
        captionY = std::min(captionY, _captionOffsetY / 2 - below);
    }

    const float scale = Utils::PixelScale(1);
    const bool hidden = IsBehindADisc(scene, shorterSide, marker, MARKER_HALF_SIZE * scale);
    // The caption's letters as laid out, hanging from its anchor below the marker.
    const Bounds letters = CaptionBounds();
    const Vector2 half = letters.extents.XY();
    const Vector2 captionCentre = marker + Vector2{0, captionY} + letters.center.XY();
    const Vector2 captionHalfWidth{half.x, 0};
    const bool captionHidden =
        hidden ||
        std::ranges::any_of(
            std::array{captionCentre - captionHalfWidth, captionCentre, captionCentre + captionHalfWidth},
            [&](Vector2 point) { return IsBehindADisc(scene, shorterSide, point, CAPTION_HALF_HEIGHT * scale); });

    // A caption near a side of the screen slides inwards along it, rather than be cut; one whose body is off the
    // screen, or that would leave it at the top or the bottom, is not shown.
    const Vector2 screenSize{rig.HudCameraPixelWidth(), rig.HudCameraPixelHeight()};
    const Rect screen = Rect::Around({}, screenSize - Vector2::One() * (2 * EDGE_MARGIN * scale));
    const Rect wanted = Rect::Around(captionCentre, half * 2);
    const auto inside = CaptionLayout::KeepInside(wanted, screen);
    const bool fits =
        _lastHudPosition.z >= 0 && Rect::Around({}, screenSize).Contains(marker) && inside && inside->y == wanted.y;
    _captionShiftX = fits ? inside->x - wanted.x : 0;
    _captionBox = fits ? *inside : wanted;

    const bool speck = _owner->PlanetScreenSize() < Planet::LOD[0];
    const float step = FADE_RATE * Time::DeltaTime();
    const bool marked = speck && !hidden;
    _hudFade = Mathf::MoveTowards(_hudFade, marked ? 1 : 0, marked || hidden ? 2 * step : step);
    const bool captioned = scene.IsPlanetMode() && !captionHidden && fits && (speck || !_owner->Selected());
    _captionWanted = captioned && visibility > 0;
    const bool shown = captioned && !_crowded;
    _captionFade =
        Mathf::MoveTowards(_captionFade, shown ? visibility : 0, captionHidden || !fits || _crowded ? 2 * step : step);

    Show(*_target, _lastHudPosition, _hudFade * visibility, captionY);
    if (_targetLeft)
        Show(*_targetLeft, rig.LeftToScreen(_owner->LastPosition()), _hudFade * visibility, captionY);
    if (_targetRight)
        Show(*_targetRight, rig.RightToScreen(_owner->LastPosition()), _hudFade * visibility, captionY);
}

bool HudObject::IsBehindADisc(const IBodyContext& scene, float shorterSide, Vector2 point, float margin) const {
    if (_lastHudPosition.z < 0)
        return false;
    const CameraManager& rig = scene.Rig();
    for (const Planet* body : scene.AllPlanets()) {
        if (body == _owner || !body->IsAnySurfaceVisible() || body->Visibility() == 0 ||
            body->LastCameraDistance() >= _owner->LastCameraDistance())
            continue;
        const Vector3 centre = rig.MainToScreen(body->LastPosition());
        if (centre.z < 0)
            continue;
        const float reach = body->PlanetScreenSize() * shorterSide / 2 + margin;
        const float squaredDistance = (centre.XY() - point).SqrMagnitude();
        if (squaredDistance < reach * reach)
            return true;
        // Away from the middle of the view a disc is drawn wider than its screen size.
        const float stretchedReach = PERSPECTIVE_STRETCH * reach;
        if (body->LODIndex() >= 0 && squaredDistance < stretchedReach * stretchedReach) {
            const auto outline = OutlineOf(rig, body->LastPosition(), body->Radius());
            if (outline && Covers(*outline, point, margin))
                return true;
        }
    }
    return false;
}

Bounds HudObject::CaptionBounds() const {
    const auto* caption = _target->Find("caption")->GetComponent<TextMesh>();
    const std::optional<Bounds> bounds = caption ? caption->LocalBounds() : std::nullopt;
    const float halfHeight = CAPTION_HALF_HEIGHT * Utils::PixelScale(1);
    return bounds ? *bounds : Bounds{{0, -halfHeight, 0}, {0, halfHeight, 0}};
}

float HudObject::Importance(const Planet& body) {
    const float kind = body.IsStar()                  ? 4
                       : body.IsArtificialSatellite() ? 0
                       : body.IsDwarfOrAsteroid()     ? 2
                       : body.IsMoon()                ? 1
                                                      : 3;
    const float radius = body.RealRadius();
    return (body.Selected() ? 10 : 0) + kind + radius / (radius + 1);
}

void HudObject::ThinCaptions(std::span<Planet* const> bodies, std::span<const Rect> obstacles) {
    // Kept from frame to frame, so that a frame allocates nothing; the scene runs on one thread.
    static thread_local std::vector<HudObject*> huds;
    static thread_local std::vector<CaptionLayout::Candidate> candidates;
    static thread_local CaptionLayout::Thinner thinner;
    static thread_local std::vector<std::pair<const HudObject*, Rect>> markers;
    huds.clear();
    candidates.clear();
    markers.clear();
    const float markerHalf = MARKER_HALF_SIZE * Utils::PixelScale(1);
    for (const Planet* body : bodies)
        if (const HudObject* hud = body->Hud();
            hud && hud->_hudFade > 0 && hud->_lastHudPosition.z > 0 && hud->Object().ActiveInHierarchy())
            markers.emplace_back(hud, Rect::Around(hud->_lastHudPosition.XY(), Vector2::One() * (2 * markerHalf)));
    // A caption over another body's marker would name the wrong body.
    const auto overAMarker = [&](const HudObject* hud, const Rect& box) {
        return std::ranges::any_of(
            markers, [&](const auto& marker) { return marker.first != hud && marker.second.Overlaps(box); });
    };
    for (Planet* body : bodies) {
        HudObject* hud = body->Hud();
        if (!hud)
            continue;
        const Vector3 anchor = hud->HudPosition();
        const auto covers = [&](const Rect& obstacle) { return obstacle.Contains(anchor.XY()); };
        if (hud->CaptionBox() && anchor.z > 0 && std::ranges::any_of(obstacles, covers)) {
            // The body that it names is under the interface: the caption goes with it, rather than peek out.
            hud->_crowded = true;
        } else if (hud->CaptionBox() && overAMarker(hud, *hud->CaptionBox())) {
            hud->_crowded = true;
        } else if (const auto box = hud->CaptionBox()) {
            const float gap = CAPTION_GAP * Utils::PixelScale(1);
            huds.push_back(hud);
            candidates.push_back(
                {Rect::MinMax(box->x - gap, box->y, box->XMax() + gap, box->YMax()), Importance(*body)});
        } else {
            hud->_crowded = false;
        }
        hud->_captionWanted = false;
    }
    const std::vector<bool>& kept = thinner.Thin(candidates, obstacles);
    for (std::size_t i = 0; i < huds.size(); ++i)
        huds[i]->_crowded = !kept[i];
}

void HudObject::Show(SceneObject& target, Vector3 position, float markerAlpha, float captionY) const {
    SceneObject& caption = *target.Children().front();
    const Color color = _owner->MarkerColor();
    target.SetLocalPosition(position);
    caption.SetLocalPosition({_captionShiftX, captionY, 0});
    Paint(*target.GetComponent<Renderer>(), color.WithAlpha(markerAlpha));
    Paint(*caption.GetComponent<Renderer>(), color.WithAlpha(_captionFade * _owner->Context().CaptionAlpha()));
}

void HudObject::UpdateVisibility(bool show) {
    Object().SetActive(show);
}

void HudObject::SetStereoModeTV(bool on) {
    for (SceneObject* copy : {_targetLeft.Get(), _targetRight.Get()})
        if (copy)
            copy->DestroyImmediate();
    if (on) {
        _targetLeft = &CloneTarget("L", SceneLayers::HUD_LEFT);
        _targetRight = &CloneTarget("R", SceneLayers::HUD_RIGHT);
    }
}

SceneObject& HudObject::CloneTarget(const std::string& suffix, int layer) const {
    SceneObject& copy = _target->Clone(&Object());
    copy.SetName(_target->Name() + suffix);
    copy.SetLayerRecursively(layer);
    return copy;
}

} // namespace Orvane::Skyloom
