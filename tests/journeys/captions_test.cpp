#include "core/utils/pixel_scale.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "scene/bodies/parts/hud_object.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/camera_manager.h"
#include "support/app/app_driver.h"

#include <algorithm>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace Engine;
using namespace Orvane::Skyloom;
using namespace Testing;

namespace {

struct ShownCaption {
    std::string body;
    /// In pixels from the screen's bottom-left corner.
    Rect box;
    /// Where the body itself is seen, in the same pixels.
    Vector2 anchor;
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
        shown.push_back({hud->Object().Name(), Rect::Around(bounds.center.XY() + centre, bounds.extents.XY() * 2),
                         hud->HudPosition().XY() + centre});
    }
    return shown;
}

/// The markers that a user sees, other than `except`'s, in the same pixels.
std::vector<Rect> ShownMarkers(const std::string& except) {
    std::vector<Rect> shown;
    const Vector2 centre = Screen::Size() / 2;
    for (const HudObject* hud : Scene::FindComponents<HudObject>()) {
        const SceneObject& target = *hud->Object().Find("target");
        const Renderer& marker = *target.GetComponent<Renderer>();
        if (hud->Object().Name() == except || !target.ActiveInHierarchy() || !marker.Enabled() ||
            hud->HudPosition().z < 0 || marker.SharedMaterial()->GetColor().a < 0.3f)
            continue;
        shown.push_back(
            Rect::Around(hud->HudPosition().XY() + centre, Vector2::One() * 16 * Orvane::Utils::PixelScale(1)));
    }
    return shown;
}

/// No caption over another or over another body's marker, cut by the screen's edge, or under a control.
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
        for (const Rect marker : ShownMarkers(shown[i].body))
            EXPECT_FALSE(box.Overlaps(marker)) << view << ": " << shown[i].body << " over another body's marker";
        for (const Rect covered : app.Scene().CaptionObstacles()) {
            EXPECT_FALSE(box.Overlaps(covered)) << view << ": " << shown[i].body << " under the interface";
            EXPECT_FALSE(covered.Contains(shown[i].anchor)) << view << ": " << shown[i].body << " names a hidden body";
        }
    }
}

TEST(Captions, SatellitesRoundTheEarthGiveWayToOneAnother) {
    AppDriver app(ARecentDay());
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
        EXPECT_GE(ShownCaptions().size(), 3u) << "Saturn and its moons are named from " << distance;
    }
    EXPECT_GE(app.Scene().CaptionObstacles().size(), 4u) << "the buttons, the clock and the body's label";
}

TEST(Captions, OneThatWouldLieUnderTheClockButtonOrNameABodyUnderItIsNotShown) {
    AppDriver app;
    app.SetDate(2460483);
    app.Visit("Saturn");
    app.LookFromDaySide(40);
    app.Rest();
    // The clock button is the control at the top right.
    const std::vector<Rect> covered = app.Scene().CaptionObstacles();
    ASSERT_FALSE(covered.empty());
    const Rect clock = *std::ranges::max_element(covered, {}, [](Rect r) { return r.Center().x + r.Center().y; });
    const HudObject& enceladus = *app.Body("Enceladus").Hud();
    const Vector2 centre = Screen::Size() / 2;
    struct Aim {
        const char* name;
        /// Where Enceladus is brought, from the button's centre.
        Vector2 offset;
    };
    // Just above the button, its caption over it; and under the button's lower edge, its caption clear below it.
    for (const Aim aim : {Aim{"above", {0, 8}}, Aim{"under", {0, 8 - clock.height / 2}}}) {
        const Vector2 target = clock.Center() + aim.offset;
        // Turns the camera round Saturn until Enceladus stands there: a coarse sweep, then a fine one about the best.
        float nearest = 1e9f;
        float bestAzimuth = 0, bestHeight = 0;
        const auto tryView = [&](float azimuth, float height) {
            app.Rig().SetAlphaTheta(Quaternion::AngleAxis(azimuth, Vector3::Up()) * Vector3::Forward() +
                                    Vector3::Up() * height);
            app.Rig().MainUp = Vector3::Up();
            // The marker is placed from the last frame's camera.
            app.Step(2);
            const Vector3 marker = enceladus.HudPosition();
            const float miss = Vector2::Distance(marker.XY() + centre, target);
            if (marker.z > 0 && miss < nearest)
                std::tie(nearest, bestAzimuth, bestHeight) = std::tuple(miss, azimuth, height);
        };
        for (int azimuth = 0; azimuth < 360; azimuth += 5)
            for (const float height : {0.2f, 0.5f, 0.9f})
                tryView(float(azimuth), height);
        for (const float step : {0.5f, 0.05f}) {
            const float aroundAzimuth = bestAzimuth, aroundHeight = bestHeight;
            for (int i = -10; i <= 10; ++i)
                for (int j = -6; j <= 6; ++j)
                    tryView(aroundAzimuth + float(i) * step, aroundHeight + float(j) * step / 20);
        }
        app.LookFrom(Quaternion::AngleAxis(bestAzimuth, Vector3::Up()) * Vector3::Forward() +
                     Vector3::Up() * bestHeight);
        app.Rest();
        const std::string view = std::string("Enceladus ") + aim.name + " the clock";
        app.Screenshot(std::string("captions_enceladus_") + aim.name + "_the_clock");
        const Vector2 seen = enceladus.HudPosition().XY() + centre;
        EXPECT_LT(Vector2::Distance(seen, target), 3) << view << ": the view puts Enceladus there";
        ExpectCaptionsClear(app, view);
        EXPECT_TRUE(std::ranges::none_of(ShownCaptions(), [](const ShownCaption& c) { return c.body == "Enceladus"; }))
            << view << ": its caption is not shown";
    }
}

// The orrery seen from far out, where the inner planets' markers crowd round the Sun's: a caption over
// another body's marker would name the wrong body.
TEST(Captions, NoneLiesOverAnotherBodysMarker) {
    AppDriver app(ARecentDay(), AppDriver::Opening::Orrery);
    // Near, the outer planets crowd round the Sun; far, they lie within its glow and none may be named.
    for (const auto& [distance, least] : {std::pair(20000.0f, 4u), {50000.0f, 2u}, {100000.0f, 1u}, {200000.0f, 0u}}) {
        app.LookFrom({0.2f, 0.1f, 1}, distance);
        app.Rest();
        const std::string view = fmt::format("the orrery from {:.0f}", distance);
        app.Screenshot(fmt::format("captions_orrery_{:.0f}", distance));
        ExpectCaptionsClear(app, view);
        EXPECT_GE(ShownCaptions().size(), least) << view << ": too few captions shown for the test to mean much";
    }
    // Nor do the captions that give way flicker as the camera turns slowly past the crowd.
    std::map<std::string, int> changes;
    std::set<std::string> before;
    for (int frame = 0; frame < 40; ++frame) {
        app.LookFrom({0.2f + 0.001f * float(frame), 0.1f, 1}, 50000);
        app.Step(1);
        std::set<std::string> now;
        for (const ShownCaption& caption : ShownCaptions())
            now.insert(caption.body);
        if (frame > 0) {
            for (const std::string& body : now)
                changes[body] += !before.contains(body);
            for (const std::string& body : before)
                changes[body] += !now.contains(body);
        }
        before = now;
        EXPECT_FALSE(now.empty()) << "some captions are shown while the camera turns, frame " << frame;
    }
    for (const auto& [body, count] : changes)
        EXPECT_LE(count, 2) << body << "'s caption flickers as the camera turns";
}

TEST(Captions, ThePlanetsOutrankTheirMoonsAndTheMoonsTheSpacecraft) {
    AppDriver app(ARecentDay());
    const auto importance = [&](const char* body) { return HudObject::Importance(app.Body(body)); };
    EXPECT_GT(importance("Jupiter"), importance("Mercury")) << "the larger first";
    EXPECT_GT(importance("Mercury"), importance("Pluto"));
    EXPECT_GT(importance("Pluto"), importance("Ganymede"));
    EXPECT_GT(importance("Enceladus"), importance("25544"));
    EXPECT_GT(importance("Earth"), importance("Moon"));
}

} // namespace
