/*
 * Shows the names of a body's surface features over its globe with a limited stock of captions.
 * OnCreate builds the stock from the registered template, AddItems stores a body's places under
 * its tag, and SetSelectedPlanet picks the body whose places are shown. On each run FixUpdate
 * lends captions to places that face the camera and takes back those of places that no longer do.
 * A place holds its text and sprite while shown; otherwise they wait in two idle lists that must
 * stay in step.
 */
#include "scene/bodies/atlas/moon_craters.h"

#include "core/localization/localization.h"
#include "core/utils/pixel_scale.h"
#include "engine/graphics/material.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "mathlib/numeric/math_ex.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/camera_manager.h"
#include "scene/scene_layers.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// Scale a second.
constexpr float SCALE_RATE = 3;
constexpr float MIN_SCALE = 0.05f;
/// In points.
constexpr int CAPTION_FONT_SIZE = 13;
constexpr float BACKING_WIDTH = 6;
/// The caption stands this share of the way from the camera to its place, in front of the globe.
constexpr float ANCHOR_SHARE = 0.8f;
constexpr Color SELECTED_COLOR{1, 0, 0, 1};

} // namespace

void MoonCraters::RegisterTemplates() {
    Scene::RegisterTemplate(CAPTION_TEMPLATE, [](SceneObject& root) {
        const float scale = Utils::PixelScale(1);
        root.SetLayer(SceneLayers::HUD);
        root.AddComponent<BoxCollider>();
        auto& backing = root.AddComponent<ConstSprite>();
        backing.material = Material::Create("Unlit/Transparent");
        backing.xy_width = BACKING_WIDTH * scale;
        SceneObject& caption = root.AddChild("caption");
        caption.SetLocalPosition({0, -BACKING_WIDTH * scale, 0});
        const TextStyle style{.fontSize = int(std::lround(CAPTION_FONT_SIZE * scale))};
        caption.AddComponent<TextMesh>("", style, TextAnchor::UpperCenter)
            .SetSharedMaterial(Material::Create("HUD/Caption"));
    });
}

void MoonCraters::OnCreate() {
    // One round more than CAPTION_COUNT: the extra caption serves a selected place and never joins
    // the idle lists.
    for (int i = 0; i <= CAPTION_COUNT; ++i) {
        SceneObject& caption = *Handle(Scene::Instantiate(CAPTION_TEMPLATE, &Object()));
        caption.SetActive(false);
        auto* text = caption.FindComponent<TextMesh>("caption");
        auto* sprite = caption.GetComponent<ConstSprite>();
        if (i == CAPTION_COUNT) {
            // For a selected place.
            _sCraterCaption = &caption;
            text->SetColor(SELECTED_COLOR);
            sprite->MakeMesh();
            sprite->SetColors(SELECTED_COLOR);
            continue;
        }
        _craterCaptions.emplace_back(&caption);
        text->SetColor(cratersColor);
        // A dot over the name marks the place.
        sprite->MakeMesh();
        sprite->SetColors(cratersColor);
        // Text and sprite of one caption go in at the same position; FixUpdate takes the front of
        // both lists and relies on them belonging together.
        _inactiveCaptions.emplace_back(text);
        _inactiveSprites.emplace_back(sprite);
    }
}

void MoonCraters::SetSelectedPlanet(Planet* body) {
    // Must come before the name changes: DeactivateAll finds the places through _planetName, and
    // the old body's places would otherwise keep their captions.
    if (!_planetName.empty() && _parentPlanet)
        DeactivateAll();
    _planetName = body ? body->ObjectTag() : "";
    _parentPlanet = body;
}

void MoonCraters::AddItems(const Planet& body) {
    const PlanetAtlas* atlas = body.Atlas();
    if (!atlas || _planetNameToLocs.contains(body.ObjectTag()))
        return;
    // The lookup creates the entry, so a body without features also counts as done and later calls
    // return early.
    std::vector<Location>& locations = _planetNameToLocs[body.ObjectTag()];
    for (int i = 0; i < atlas->FeatureDataCount(); ++i) {
        const Space::Planets::FeatureData& feature = atlas->GetFeatureDataByIndex(i);
        locations.push_back({Space::Planets::PlanetLoc(feature.name, feature.lat, feature.lon)});
    }
}

std::vector<MoonCraters::Location>* MoonCraters::Locations() {
    const auto found = _planetNameToLocs.find(_planetName);
    return found != _planetNameToLocs.end() ? &found->second : nullptr;
}

void MoonCraters::DeactivateAll() {
    for (SceneObject* caption : _craterCaptions)
        caption->SetActive(false);
    _sCraterCaption->SetActive(false);
    if (std::vector<Location>* locations = Locations()) {
        for (Location& location : *locations) {
            if (location.textMesh)
                Hide(location);
            // Also for places without a caption, since FixUpdate lets their scale grow while none
            // is free.
            location.scale = 0;
        }
    }
    _allDeactivated = true;
}

void MoonCraters::Hide(Location& location) {
    location.scale = 0;
    if (!location.textMesh)
        return;
    location.textMesh->Object().SetActive(false);
    location.textMesh->Object().Parent()->SetActive(false);
    // The exchange leaves null behind, so a caption cannot be returned twice.
    _inactiveCaptions.push_back(std::exchange(location.textMesh, nullptr));
    _inactiveSprites.push_back(std::exchange(location.simpleSprite, nullptr));
    location.collider = nullptr;
}

void MoonCraters::SetCaptionScale(Location& location, float scale) {
    for (SceneObject* part : {&location.textMesh->Object(), &location.simpleSprite->Object()})
        part->SetLocalScale(Vector3::One() * scale);
}

Vector3 MoonCraters::GetLocationCoordinates(Planet& planet, std::string_view place) {
    // Selecting the body first is what makes Locations refer to it; it also takes back the
    // captions now shown.
    SetSelectedPlanet(&planet);
    if (const std::vector<Location>* locations = Locations())
        for (const Location& location : *locations)
            if (location.place.name == place)
                return location.place.loc;
    return {};
}

std::string MoonCraters::TestRay(const Ray& ray) const {
    const auto found = _planetNameToLocs.find(_planetName);
    if (found == _planetNameToLocs.end())
        return {};
    // The first hit in table order wins, not the nearest, and the name is the stored one, before
    // translation.
    for (const Location& location : found->second)
        if (location.collider && location.collider->Raycast(ray, 1e10f))
            return location.place.name;
    return {};
}

int MoonCraters::ShownCount() const {
    return CAPTION_COUNT - int(_inactiveCaptions.size());
}

void MoonCraters::FixUpdate() {
    if (!IsActiveAndEnabled() || !_parentPlanet || !_parentPlanet->SurfaceTransform())
        return;
    const float screenSize = _parentPlanet->PlanetScreenSize();
    if (screenSize < CaptionAppearScreenSize) {
        if (!_allDeactivated)
            DeactivateAll();
        return;
    }
    _allDeactivated = false;
    // Rises from 0 to 1 between the two screen sizes; the return above keeps it from going below
    // 0.
    const float appearing =
        std::min((screenSize - CaptionAppearScreenSize) / (CaptionEndAppearScreenSize - CaptionAppearScreenSize), 1.0f);
    std::vector<Location>* locations = Locations();
    if (!locations)
        return;

    const CameraManager& rig = _parentPlanet->Context().Rig();
    const SceneObject& surface = *_parentPlanet->SurfaceTransform();
    const SceneObject& camera = rig.MainCameraTransform();
    for (Location& location : *locations) {
        const Vector3 world = surface.TransformPoint(location.place.loc);
        const Vector3 normal = (world - surface.Position()).Normalized();
        // Both are cosines. nearAxis is 1 for a place in the middle of the view; facing is 1 where
        // the camera stands straight above the place and 0 a quarter turn round the globe.
        const float nearAxis = Vector3::Dot(camera.Forward(), (world - camera.Position()).Normalized());
        const float facing = Vector3::Dot(-(surface.Position() - camera.Position()).Normalized(), normal);
        if (nearAxis < MinDotProduct || facing < MinDotProduct) {
            Hide(location);
            continue;
        }
        const float alpha = MathLib::MathEx::RemapToRange(std::clamp(facing, MinDotProduct, MaxCaptionAlpha),
                                                          MinDotProduct, MaxCaptionAlpha, 0.1f, 0.95f);
        // The product is no opacity but a switch: 1 * 1 * 0.95 aims for full size, while 0.5 * 1 *
        // 0.95 = 0.475 aims for 0. At 3 a second, a frame of 0.1 s changes the scale by up to 0.3.
        MathLib::MathEx::go_to(location.scale, appearing * InterfaceAlpha * alpha >= 0.5f ? 1.0f : 0.0f,
                               SCALE_RATE * Time::DeltaTime());
        if (location.scale < MIN_SCALE && location.textMesh) {
            Hide(location);
            continue;
        }
        if (!location.textMesh) {
            // With none free the place waits and tries again on the next run; places early in the
            // list are served first.
            if (_inactiveCaptions.empty())
                continue;
            location.textMesh = _inactiveCaptions.front();
            location.simpleSprite = _inactiveSprites.front();
            _inactiveCaptions.erase(_inactiveCaptions.begin());
            _inactiveSprites.erase(_inactiveSprites.begin());
            // Starts small even if the scale grew while waiting, yet not below the limit at which
            // the caption would be taken back.
            location.scale = MIN_SCALE;
        }
        SceneObject& root = *location.textMesh->Object().Parent();
        // A point on the line from camera to place is seen in the same direction; a place 10 units
        // away is anchored at 8.
        root.SetLocalPosition(rig.MainToScreen(camera.Position() + (world - camera.Position()) * ANCHOR_SHARE));
        const std::string caption = Localization::Localize(location.place.name);
        if (location.textMesh->Text() != caption) {
            location.textMesh->SetText(caption);
            location.collider = root.GetComponent<BoxCollider>();
            if (const auto bounds = location.textMesh->LocalBounds()) {
                // Extents are half sizes. A text of 40 by 10 gets a box centred 5 below the root
                // and 12 high, a fifth more than the text.
                const Vector3 size = bounds->extents * 2;
                location.collider->center = {0, -0.5f * size.y, 0};
                location.collider->size = {size.x, size.y * 1.2f, 1};
            }
        }
        location.textMesh->Object().SetActive(true);
        root.SetActive(true);
        SetCaptionScale(location, location.scale);
    }
}

} // namespace Orvane::Skyloom
