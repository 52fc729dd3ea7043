#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "scene/bodies/parts/hud_object.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/camera_manager.h"
#include "support/app/app_driver.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane::Skyloom;
using namespace Testing;

namespace {

struct ShownCaption {
    std::string body;
    /// In pixels from the screen's bottom-left corner.
    Rect box;
};

/// The captions that a user sees, where they are drawn.
std::vector<ShownCaption> ShownCaptions() {
    std::vector<ShownCaption> shown;
    const Vector2 centre = Screen::Size() / 2;
    for (const HudObject* hud : Scene::FindComponents<HudObject>()) {
        const SceneObject& caption = *hud->Object().Find("target")->Find("caption");
        const Renderer& text = *caption.GetComponent<Renderer>();
        if (!caption.ActiveInHierarchy() || !text.Enabled() || hud->HudPosition().z < 0 ||
            text.SharedMaterial()->GetColor().a < 0.3f)
            continue;
        const Bounds bounds = text.WorldBounds();
        shown.push_back({hud->Object().Name(), Rect::Around(bounds.center.XY() + centre, bounds.extents.XY() * 2)});
    }
    return shown;
}

/// No caption over another, cut by the screen's edge, or under a control.
void ExpectCaptionsClear(AppDriver& app, const std::string& view) {
    const std::vector<ShownCaption> shown = ShownCaptions();
    const Rect screen{0, 0, float(Screen::Width()), float(Screen::Height())};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Rect box = shown[i].box;
        EXPECT_TRUE(box.x >= screen.x && box.y >= screen.y && box.XMax() <= screen.XMax() &&
                    box.YMax() <= screen.YMax())
            << view << ": " << shown[i].body << " is cut by the screen's edge";
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(box.Overlaps(shown[j].box)) << view << ": " << shown[i].body << " on " << shown[j].body;
        for (const Rect covered : app.Scene().CaptionObstacles())
            EXPECT_FALSE(box.Overlaps(covered)) << view << ": " << shown[i].body << " under the interface";
    }
}

TEST(Captions, SatellitesRoundTheEarthGiveWayToOneAnother) {
    AppDriver app(Today());
    app.Visit("Earth");
    for (const float distance : {4.0f, 9.0f}) {
        app.LookFromDaySide(distance);
        app.Rest();
        app.Screenshot("captions_earth_satellites_" + std::to_string(int(distance)));
        ExpectCaptionsClear(app, "Earth from " + std::to_string(distance));
        EXPECT_GT(ShownCaptions().size(), 3u);
    }
}

TEST(Captions, SaturnsMoonsKeepClearOfTheControlsAndTheEdges) {
    AppDriver app;
    app.SetDate(2460483);
    app.Visit("Saturn");
    for (const float distance : {30.0f, 80.0f}) {
        app.LookFromDaySide(distance);
        app.Rest();
        app.Screenshot("captions_saturn_" + std::to_string(int(distance)));
        ExpectCaptionsClear(app, "Saturn from " + std::to_string(distance));
    }
    EXPECT_GE(app.Scene().CaptionObstacles().size(), 4u) << "the buttons, the clock and the body's label";
}

TEST(Captions, OneThatWouldLieUnderTheClockButtonIsNotShown) {
    AppDriver app;
    app.SetDate(2460483);
    app.Visit("Saturn");
    app.LookFromDaySide(40);
    app.Rest();
    // The clock button is the control at the top right.
    const std::vector<Rect>& covered = app.Scene().CaptionObstacles();
    ASSERT_FALSE(covered.empty());
    const Rect clock = *std::ranges::max_element(covered, {}, [](Rect r) { return r.Center().x + r.Center().y; });
    const HudObject& enceladus = *app.Body("Enceladus").Hud();
    const Vector2 centre = Screen::Size() / 2;
    // Turns the camera round Saturn until Enceladus stands just above the button, with its caption over it.
    float nearest = 1e9f;
    Vector3 best;
    for (int azimuth = 0; azimuth < 360; azimuth += 5)
        for (const float height : {0.2f, 0.5f, 0.9f}) {
            const Vector3 from =
                Quaternion::AngleAxis(float(azimuth), Vector3::Up()) * Vector3::Forward() + Vector3::Up() * height;
            app.Rig().SetAlphaTheta(from);
            app.Step();
            const Vector3 marker = enceladus.HudPosition();
            const float miss = Vector2::Distance(marker.XY() + centre, clock.Center() + Vector2{0, 8});
            if (marker.z > 0 && miss < nearest)
                std::tie(nearest, best) = std::pair(miss, from);
        }
    app.LookFrom(best);
    app.Rest();
    app.Screenshot("captions_enceladus_by_the_clock");
    EXPECT_LT(Vector2::Distance(enceladus.HudPosition().XY() + centre, clock.Center()), 60)
        << "the view puts Enceladus by the button";
    ExpectCaptionsClear(app, "Enceladus by the clock");
}

TEST(Captions, ThePlanetsOutrankTheirMoonsAndTheMoonsTheSpacecraft) {
    AppDriver app(Today());
    const auto importance = [&](const char* body) { return HudObject::Importance(app.Body(body)); };
    EXPECT_GT(importance("Jupiter"), importance("Mercury")) << "the larger first";
    EXPECT_GT(importance("Mercury"), importance("Pluto"));
    EXPECT_GT(importance("Pluto"), importance("Ganymede"));
    EXPECT_GT(importance("Enceladus"), importance("25544"));
    EXPECT_GT(importance("Earth"), importance("Moon"));
}

} // namespace
