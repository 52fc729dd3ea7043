// The movie of the ecliptic and the zodiac, found in the search and watched in the whole app: the props come in at
// their times, and the twelve zodiac pictures light up one at a time as the Earth runs once round the Sun. The
// pictures are kept in the screenshots folder, to be looked at.
#include "core/localization/localization.h"
#include "engine/effects/camera_fade.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/text/text_mesh.h"
#include "interface/skyloom_ui.h"
#include "journeys/movie_checks.h"
#include "movies/bodies/planet_fake.h"
#include "movies/player/form_movie.h"
#include "movies/scripts/movie07_tracks.h"
#include "movies/stage/stage_label.h"
#include "movies/stage/stage_lens.h"
#include "scene/bodies/parts/body_surface.h"
#include "support/app/app_driver.h"
#include "views/search/search_view.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace Orvane::Skyloom {
namespace {

using namespace Engine;
using namespace Testing;
using namespace Testing::MovieChecks;

/// The share of the picture's pixels that are lit, within the rectangle of shares given.
float LitShare(const Image& picture, float left, float bottom, float right, float top) {
    int lit = 0, all = 0;
    for (int y = int(picture.height * bottom); y < int(picture.height * top); ++y)
        for (int x = int(picture.width * left); x < int(picture.width * right); ++x, ++all) {
            const Color32 pixel = picture.At(x, y);
            lit += pixel.r + pixel.g + pixel.b > 120;
        }
    return float(lit) / float(std::max(all, 1));
}

class ZodiacJourney : public testing::Test {
protected:
    void Open() {
        ASSERT_NO_FATAL_FAILURE(MovieChecks::ExpectFoundFirst(app, "zodiac", "The ecliptic and the zodiac"));
        app.TapText("The ecliptic and the zodiac");
        ASSERT_NO_FATAL_FAILURE(ExpectPlayingWithItsVoice(app, "Movie07"));
        EXPECT_NEAR(ClipLength(), 2300 / 24.0, 0.05);
        EXPECT_NEAR(RunningMovie().VoiceSource()->Clip()->Length(), 2300 / 24.0, 0.1)
            << "the voice is as long as the clip";
    }

    /// At `seconds`, once the bodies have their textures, as a picture kept under `name`.
    Image Picture(double seconds, const std::string& name) { return MovieChecks::PictureAt(app, seconds, name, 10); }

    SceneObject& Object(std::string_view path) {
        SceneObject* object = RunningMovie().Object().Find(path);
        if (!object)
            throw std::runtime_error("no " + std::string(path));
        return *object;
    }

    /// The alpha that the script's track gives the object now, or 0 while it is off.
    float Alpha(std::string_view path) {
        SceneObject& object = Object(path);
        if (!object.ActiveInHierarchy())
            return 0;
        const auto* renderer = object.GetComponent<MeshRenderer>();
        return renderer && renderer->SharedMaterial() ? renderer->SharedMaterial()->GetColor().a : 0;
    }

    AppDriver app;
};

TEST_F(ZodiacJourney, TheTwelvePicturesLightUpOneAtATimeAsTheEarthGoesRound) {
    ASSERT_NO_FATAL_FAILURE(Open());

    // The props, each in its time: the orbit and the axis, the grid with the ecliptic's label, the ecliptic and the
    // blue spheres, the zodiac band with its label, and the spring point with the direction through the Sun.
    struct Moment {
        double seconds;
        const char* name;
        std::vector<std::string_view> shown;
    };
    const Moment moments[] = {
        // The Sun in front of the stars of the constellation it stands in at the start.
        {5, "opening", {"movie/zodiac_PICT/opening"}},
        {15, "orbit", {"movie/earth_orbita", "movie/all_names/name_orbit", "movie/box1/all_earth/earth_os"}},
        {26, "grid", {"movie/grid", "movie/all_names/name_ecliptic"}},
        // The Earth's places at the equinoxes and solstices, shown as the plane is carried out to the sky and gone
        // once the view is edge on, where they would stand as blue blots on the Earth and the line.
        {27.1, "places", {"movie/ecliptic", "movie/blue_sphere/sph1", "movie/blue_sphere/sph3"}},
        {29, "ecliptic", {"movie/ecliptic"}},
        {34, "band", {"movie/all_zod/zod01", "movie/all_zod/zod02", "movie/all_names/name_Zod"}},
        {46.5, "spring_point", {"movie/all_names/name_spring", "movie/pot_360/line_direct"}},
        {83, "ophiuchus", {"movie/ecliptic", "movie/pot_360/line_direct", "movie/zodiac_PICT/ophiuchus"}},
        // The axis's wobble, as a second axis sweeping its cone, the equator's circle turning with it.
        {89,
         "wobble",
         {"movie/box1/all_earth/precession/path", "movie/box1/all_earth/precession/spin/axis",
          "movie/box1/all_earth/precession/spin/equator", "movie/box1/all_earth/precession/ecliptic"}},
        // The spring point, once in Aries, now in Pisces: the camera looks along its ray past the Earth.
        {93.5, "aries_and_pisces", {"movie/zodiac_PICT/closing_pisces", "movie/zodiac_PICT/closing_aries"}},
    };
    for (const Moment& moment : moments) {
        const Image picture =
            Picture(moment.seconds, fmt::format("movies_07_{:03}_{}", int(moment.seconds), moment.name));
        for (std::string_view path : moment.shown) {
            EXPECT_GT(Alpha(path), 0.5f) << moment.name << ": " << path;
        }
        EXPECT_GT(LitShare(picture, 0.2f, 0.3f, 0.8f, 0.9f), 0.002f) << moment.name << ": something is drawn";
    }

    // At the end both figures stand whole in the view, Aries east of Pisces (on its left), and the Sun, at the spring
    // point on this date, in front of Pisces' western part. Their names, small on the sky, grow more than others in an
    // upright window.
    {
        const Camera& stage = *RunningMovie().MainCameraCurrent;
        const auto onScreen = [&](std::string_view path) {
            return stage.WorldToScreenPoint(Object(path).TransformPoint(Vector3{}));
        };
        const Vector3 pisces = onScreen("movie/zodiac_PICT/closing_pisces"),
                      aries = onScreen("movie/zodiac_PICT/closing_aries"), sun = onScreen("movie/sun");
        for (const Vector3& centre : {pisces, aries}) {
            EXPECT_GT(centre.z, 0);
            EXPECT_GT(centre.x, 0.1f * float(stage.PixelWidth()));
            EXPECT_LT(centre.x, 0.9f * float(stage.PixelWidth()));
        }
        EXPECT_LT(aries.x, pisces.x);
        EXPECT_GT(sun.x, pisces.x) << "the Sun, at the spring point, stands in the west of Pisces' figure";
        EXPECT_LT(std::abs(sun.x - pisces.x), 0.3f * float(stage.PixelWidth()));
        const auto growth = [&](std::string_view path) {
            const auto& label = *Object(path).GetComponent<Movies::StageLabel>();
            return Object(path).GetComponent<TextMesh>()->CharacterSize() / label.authoredSize;
        };
        app.Host().displays.Resize(720, 1280);
        Picture(93.5, "movies_07_093_aries_and_pisces_upright");
        EXPECT_FLOAT_EQ(growth("movie/zodiac_PICT/closing_pisces/name"), 2.5f) << "three times the others' half again";
        app.Host().displays.Resize(1280, 720);
        app.Step(3);
        EXPECT_FLOAT_EQ(growth("movie/zodiac_PICT/closing_pisces/name"), 1) << "as authored in a wide window";
    }

    // The pictures: at the middle of each one's time it is whole and alone, its name under it, and it stands in the
    // middle of the view, where the direction from the Earth through the Sun meets the sky.
    for (std::size_t i = 0; i < Movies::Movie07::PICTURES.size(); ++i) {
        const auto& keys = Movies::Movie07::PICTURES[i].keys;
        const double middle = (keys.front().frame + keys.back().frame) / 2.0 / 24;
        const Image picture = Picture(middle, fmt::format("movies_07_zodiac_{:02}", i + 1));
        for (std::size_t j = 0; j < Movies::Movie07::PICTURES.size(); ++j) {
            const float alpha = Alpha(Movies::Movie07::PICTURES[j].path);
            if (i == j) {
                EXPECT_EQ(alpha, 1) << "picture " << i + 1 << " at " << middle << " s";
            } else {
                EXPECT_EQ(alpha, 0) << "picture " << j + 1 << " beside picture " << i + 1;
            }
        }
        const std::string path = std::string(Movies::Movie07::PICTURES[i].path) + "/name";
        EXPECT_TRUE(Object(path).ActiveInHierarchy()) << path;
        EXPECT_GT(LitShare(picture, 0.3f, 0.3f, 0.7f, 0.95f), 0.0005f) << "picture " << i + 1 << " is drawn";
    }

    // Between two pictures the one fades out as the next fades in.
    Picture((1259 + 1270) / 2.0 / 24, "movies_07_zodiac_crossing");
    EXPECT_GT(Alpha(Movies::Movie07::PICTURES[0].path), 0);
    EXPECT_GT(Alpha(Movies::Movie07::PICTURES[1].path), 0);

    // A narrower window shows more above and below, and the whole 16:9 frame of the view across.
    app.Host().displays.Resize(960, 720);
    Picture((1670 + 1759) / 2.0 / 24, "movies_07_zodiac_narrow");
    const Camera& stage = *RunningMovie().MainCameraCurrent;
    const auto* lens = stage.Object().GetComponent<Movies::StageLens>();
    ASSERT_TRUE(lens) << "the clip frames the camera";
    EXPECT_NEAR(std::tan(stage.fieldOfView * Mathf::DEG_TO_RAD / 2) * 960 / 720,
                16.0f / 9 * std::tan(lens->designFov * Mathf::DEG_TO_RAD / 2), 1e-3);
    app.Host().displays.Resize(1280, 720);
    app.Step(3);
}

TEST_F(ZodiacJourney, EveryWordIsReadAndHeardAndItPlaysToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(Open());
    MovieChecks::ExpectEverySubtitle(app);
    MovieChecks::ExpectItPlaysToItsEnd(app);
}

} // namespace
} // namespace Orvane::Skyloom
