#include "movies/scripts/movie04_helper.h"

#include "core/localization/localization.h"
#include "engine/scene/scene.h"
#include "movies/bodies/planet_fake.h"
#include "movies/player/movie_templates.h"
#include "movies/scripts/movie04_tracks.h"
#include "scene/core/camera/camera_extensions.h"
#include "ui/builder.h"

#include <algorithm>

using namespace Engine;
using namespace Orvane::Interface;

namespace Orvane::Skyloom::Movies {

void Movie04Helper::RegisterTemplates() {
    // A chapter's heading, where the titles stand.
    Scene::RegisterTemplate(std::string(UPTITLE_TEMPLATE), [](SceneObject& root) {
        const Node line = Attach(root).FillX(MARGIN, MARGIN).Top(TITLE_TOP).Height(TOUCH_SIZE);
        AddLabel(line, "Text", "", "FontHeading", "Text").Top(0).Font("Light").Centered().Tracking(0.02f).Growing();
    });
    // A phase's name, centred on the marker that the script moves it to. It shows for a second only, fading in and
    // out, so it is set in a heavier weight than the headings to read at a glance while the Moon moves on.
    Scene::RegisterTemplate(std::string(MOON_TAG_TEMPLATE), [](SceneObject& root) {
        const Node tag = Attach(root).Size(320, 40);
        AddLabel(tag, "Text", "", "FontHeading", "Text").Font("Medium").Centered().Tracking(0.02f);
    });
}

void Movie04Helper::SetUp(FormMovie& player) {
    _formMovie = &player;
    _moonBg = player.Object().Find(Movie04::TEXT_MARKER);
    _cam = player.Object().FindComponent<Camera>(Movie04::MARKER_CAMERA);

    const bool headings = Scene::HasTemplate(UPTITLE_TEMPLATE), tags = Scene::HasTemplate(MOON_TAG_TEMPLATE);
    for (const Text& text : TEXTS) {
        const std::string words = Localization::Localize(text.key, "movies");
        if (headings)
            if (SpriteText* heading = player.AddText(UPTITLE_TEMPLATE, words, text.headingFrom, text.headingTo))
                _uptitles.emplace_back(heading);
        if (tags)
            if (SpriteText* tag = player.AddText(MOON_TAG_TEMPLATE, words, text.tagFrom, text.tagTo))
                _moonTags.emplace_back(tag);
    }

    AnimationCurve channel;
    for (const ScriptKey& key : Movie04::CAMERA_CHANNEL)
        channel.keys.push_back({float(key.frame) / fps, key.value});
    player.AddGenericAnimation(*this, 0, std::move(channel));

    if (cameras.empty())
        for (const std::string_view path : Movie04::CAMERAS)
            cameras.emplace_back(player.Object().FindComponent<Camera>(path));
    for (const auto& camera : cameras)
        if (camera)
            player.camerasForExternalScreen.push_back(camera);
}

void Movie04Helper::Animate(int /*channel*/, float value) {
    FormMovie* player = _formMovie.Get();
    if (!player || cameras.empty())
        return;
    const auto index = std::size_t(std::clamp(int(value), 0, int(cameras.size()) - 1));
    player->MainCameraCurrent = cameras[index];
    for (std::size_t i = 0; i < cameras.size(); ++i)
        if (Camera* camera = cameras[i].Get(); camera && camera->Object().ActiveSelf() != (i == index))
            camera->Object().SetActive(i == index);
    // The bodies choose their meshes, textures, halo and glows for the camera that shows them.
    if (Camera* current = cameras[index].Get())
        for (PlanetFake* body : Object().GetComponentsInChildren<PlanetFake>())
            if (body->MainCamera() != current)
                body->SetMainCamera(current);
}

void Movie04Helper::LateUpdate() {
    const SceneObject* marker = _moonBg.Get();
    const Camera* camera = _cam.Get();
    const FormMovie* player = _formMovie.Get();
    if (!marker || !camera || !player || !player->TextsRoot())
        return;
    const Vector3 screen = CameraExtensions::WorldToScreenCenteredPoint(*camera, marker->Position());
    for (const auto& handle : _moonTags)
        if (SpriteText* label = handle.Get())
            if (Control* tag = Control::Of(label->Object().Parent())) {
                const float scale = tag->PixelScale();
                // Near the window's side the name moves in as far as keeps it whole, 6 % of the width inside, as
                // far from the edge as the stage's own names keep.
                const float half = float(camera->PixelWidth()) / 2 / scale;
                const float room = std::max(half * 0.88f - label->RealTextWidth() / 2, 0.0f);
                Node(*tag).CenterX(std::clamp(screen.x / scale, -room, room)).CenterY(screen.y / scale);
                tag->Layout(player->TextsRoot());
            }
}

} // namespace Orvane::Skyloom::Movies
