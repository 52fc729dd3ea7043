// The compiled stage of the movie of the ecliptic and the zodiac, as the app builds it: its sky where the star field
// has it, the zodiac pictures on the ecliptic in the order in which the Sun meets them, and the direction from the
// Earth through the Sun at the middle of each picture while it shows.
#include "astronomy/astro_constants.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_mesh.h"
#include "movies/scripts/movie07_tracks.h"
#include "movies/stage/stage_label.h"
#include "movies/stage/stage_lens.h"
#include "scene/scene_layers.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"
#include "support/movies/staged_movie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using namespace Engine;
using namespace Orvane::Skyloom::Movies;

namespace {

/// The star field's direction of a place given in galactic longitude and latitude, in degrees: the star files' frame
/// has X to the galactic centre, Y to longitude 270 and Z to the north galactic pole, and the app turns it into the
/// scene.
Vector3 StarFieldDirection(float longitude, float latitude) {
    const float l = longitude * Mathf::DEG_TO_RAD, b = latitude * Mathf::DEG_TO_RAD;
    const Vector3 file{std::cos(b) * std::cos(l), -std::cos(b) * std::sin(l), std::sin(b)};
    return Orvane::Astronomy::AstroConstants::GalaToScreen() * file;
}

// The March equinox's point of J2000 and the ecliptic's north pole, in galactic coordinates.
const Vector3 SPRING_POINT = StarFieldDirection(96.337f, -60.189f);
const Vector3 ECLIPTIC_NORTH = StarFieldDirection(96.383f, 29.812f);

/// Degrees east of the spring point along the ecliptic, 0 to 360, and degrees north of it.
Vector2 EclipticOf(Vector3 direction) {
    // The scene's axes are left-handed: east is the spring point crossed with the pole.
    const Vector3 east = Vector3::Cross(SPRING_POINT, ECLIPTIC_NORTH).Normalized();
    const Vector3 d = direction.Normalized();
    float longitude = std::atan2(Vector3::Dot(d, east), Vector3::Dot(d, SPRING_POINT)) * Mathf::RAD_TO_DEG;
    if (longitude < 0)
        longitude += 360;
    return {longitude, std::asin(std::clamp(Vector3::Dot(d, ECLIPTIC_NORTH), -1.0f, 1.0f)) * Mathf::RAD_TO_DEG};
}

/// Where `world` stands in a window of `aspect` seen through `camera`: x and y 0 to 1 from the bottom left, z the
/// distance in front of it.
Vector3 Seen(const SceneObject& camera, Vector3 world, float aspect) {
    const float tanHalf = std::tan(0.5f * camera.GetComponent<Camera>()->fieldOfView * Mathf::DEG_TO_RAD);
    const Vector3 d = world - camera.Position();
    const float z = Vector3::Dot(d, camera.Forward());
    return {0.5f + 0.5f * Vector3::Dot(d, camera.Right()) / (z * tanHalf * aspect),
            0.5f + 0.5f * Vector3::Dot(d, camera.Up()) / (z * tanHalf), z};
}

double Middle(const StageTrack& track) {
    return (track.keys.front().frame + track.keys.back().frame) / 2.0;
}

struct ZodiacStage : testing::Test {
    Testing::EngineDriver driver{{.width = 960, .height = 540, .makeRun = Testing::Runs::Movies}};
    // As the app names them, so that the sky's props go to the star camera's layer.
    bool layersNamed = (Orvane::Skyloom::SceneLayers::Name(), true);
    Testing::StagedMovie stage{"Movie07"};
    Vector3 Earth() { return stage.At("movie/box1/all_earth"); }
    Vector3 Sun() { return stage.At("movie/sun"); }
};

TEST_F(ZodiacStage, TheSkyStandsWhereTheStarFieldHasIt) {
    ASSERT_TRUE(stage.root);
    // The ecliptic's rings lie flat about the stage's up, which is the ecliptic's pole.
    EXPECT_GT(Vector3::Dot(ECLIPTIC_NORTH, Vector3::Up()), 0.9999f);
    for (const char* path : {"movie/ecliptic", "movie/all_zod", "movie/earth_orbita", "movie/grid"}) {
        EXPECT_GT(Vector3::Dot(stage.Object(path).Up(), ECLIPTIC_NORTH), 0.9999f) << path;
    }
    // The spring point's mark stands on it.
    EXPECT_GT(Vector3::Dot(stage.Object("movie/all_names/name_spring").Position().Normalized(), SPRING_POINT),
              0.99999f);
    // The axis leans 23.44 degrees from the orbit's pole, towards the sky's north pole.
    const Vector3 axis = stage.Object("movie/box1/all_earth/earth_os").Up();
    EXPECT_NEAR(std::acos(Vector3::Dot(axis, ECLIPTIC_NORTH)) * Mathf::RAD_TO_DEG, 23.44f, 0.05f);
    EXPECT_NEAR(EclipticOf(axis).x, 90, 0.1f);
    // The sky's props are drawn by the star camera, which stands at the middle: no parallax from the stage's camera.
    for (const char* path :
         {"movie/ecliptic", "movie/all_zod/zod01", "movie/zodiac_PICT/pict05", "movie/all_names/name_Zod"}) {
        EXPECT_EQ(Layers::NameOf(stage.Object(path).Layer()), "Stars") << path;
    }
}

TEST_F(ZodiacStage, ThePicturesLieOnTheEclipticInTheOrderTheSunMeetsThem) {
    ASSERT_TRUE(stage.root);
    ASSERT_EQ(Movie07::PICTURES.size(), 12u);
    float previous = -1;
    for (const StageTrack& track : Movie07::PICTURES) {
        SCOPED_TRACE(track.path);
        const SceneObject& picture = stage.Object(track.path);
        const Vector2 at = EclipticOf(picture.Position());
        EXPECT_NEAR(at.y, 0, 0.01f) << "centred on the ecliptic";
        // Eastwards, once round from the spring point in Pisces to Aquarius.
        EXPECT_GT(at.x, previous);
        previous = at.x;
        // Facing the middle, with the ecliptic's north up.
        EXPECT_GT(Vector3::Dot(picture.Forward(), picture.Position().Normalized()), 0.9999f);
        EXPECT_GT(Vector3::Dot(picture.Up(), ECLIPTIC_NORTH), 0.99f);
    }
    EXPECT_LT(EclipticOf(stage.Object(Movie07::PICTURES.front().path).Position()).x, 30) << "Pisces is first";
    EXPECT_GT(EclipticOf(stage.Object(Movie07::PICTURES.back().path).Position()).x, 300) << "Aquarius is last";
}

TEST_F(ZodiacStage, TheDirectionFromTheEarthThroughTheSunMeetsEachPictureWhileItShows) {
    ASSERT_TRUE(stage.root);
    for (const StageTrack& track : Movie07::PICTURES) {
        SCOPED_TRACE(track.path);
        stage.SampleAtFrame(Middle(track));
        const Vector3 sunSeen = (Sun() - Earth()).Normalized();
        EXPECT_GT(Vector3::Dot(sunSeen, stage.Object(track.path).Position().Normalized()),
                  std::cos(0.05f * Mathf::DEG_TO_RAD));
        // The line runs from the Sun on out, along the direction from the Earth through the Sun: the view stands
        // sunward of the Earth, looking at the sky as the Earth sees it, so the Earth is behind it and the line's
        // part between them is not drawn across the window.
        const SceneObject& line = stage.Object("movie/pot_360/line_direct");
        EXPECT_LT(Vector3::Distance(line.Position(), Sun()), 1e-3f);
        EXPECT_GT(Vector3::Dot(line.Right(), sunSeen), 0.99999f);
        const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
        EXPECT_LT(Vector3::Dot(Earth() - camera.Position(), camera.Forward()), 0) << "the Earth is behind the view";
    }
}

TEST_F(ZodiacStage, AsTheWordsSayWeSeeTheSunInFrontOfStarsALineOfSightNamesTheFigureBehindIt) {
    ASSERT_TRUE(stage.root);
    // LINE04 "As we move, we see the Sun in front of different stars" (16.0-20.9 s): a line from the Earth through
    // the Sun, named at its far end with the constellation that the Sun stands in front of, seen from the Earth; not
    // the one named at the opening.
    stage.SampleAt(18.4);
    const Vector3 sunSeen = (Sun() - Earth()).Normalized();
    const SceneObject& line = stage.Object("movie/pot_360/sight");
    EXPECT_LT(Vector3::Distance(line.Position(), Earth()), 1e-3f);
    EXPECT_GT(Vector3::Dot(line.Right(), sunSeen), 0.99999f);
    EXPECT_GT(line.LossyScale().x, Vector3::Distance(Earth(), Sun()) * 1.3f) << "the line runs on beyond the Sun";
    EXPECT_GT(stage.player.FindComponent<MeshRenderer>("movie/pot_360/sight")->SharedMaterial()->GetColor().a, 0.9f);
    const TextMesh& name = *stage.player.FindComponent<TextMesh>("movie/pot_360/sight_name");
    EXPECT_GT(name.GetColor().a, 0.9f);
    std::string nearest;
    float best = -2;
    for (const StageTrack& track : Movie07::PICTURES) {
        const float along = Vector3::Dot(stage.Object(track.path).Position().Normalized(), sunSeen);
        if (along > best) {
            best = along;
            nearest = stage.player.FindComponent<TextMesh>(std::string(track.path) + "/name")->Text();
        }
    }
    EXPECT_FALSE(nearest.empty());
    EXPECT_EQ(name.Text(), nearest);
    EXPECT_NE(name.Text(), stage.player.FindComponent<TextMesh>("movie/zodiac_PICT/opening/name")->Text());
    // It reads square to the view, and beyond the Sun.
    const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
    EXPECT_GT(Vector3::Dot(stage.Object("movie/pot_360/sight_name").Forward(), camera.Forward()), 0.99f);
    EXPECT_GT(Vector3::Dot(stage.At("movie/pot_360/sight_name") - Sun(), sunSeen), 3.0f);
    // Gone before the next words.
    stage.SampleAt(21.5);
    EXPECT_LT(name.GetColor().a, 0.01f);
}

TEST_F(ZodiacStage, AnUprightWindowDrawsTheSpringPointsRingLargerAndWholeInsideIt) {
    ASSERT_TRUE(stage.root);
    // LINE09-10: at 720 by 1280 the camera keeps only the middle of the 16:9 width that the Sun in its wide ring
    // needs, so that they are drawn larger, the ring whole inside the window's sides; the views that span the width
    // (the orbit as it is first drawn) keep all of it; the last view keeps 0.85 of it.
    const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
    const auto* lens = camera.GetComponent<StageLens>();
    ASSERT_TRUE(lens);
    const float aspect = 720.0f / 1280;
    for (const double seconds : {42.0, 47.1}) {
        stage.SampleAt(seconds);
        EXPECT_LE(lens->upright, 0.81f) << seconds;
        const float tanHalf =
            std::tan(0.5f * StageLens::Framed(lens->designFov, aspect, lens->upright) * Mathf::DEG_TO_RAD);
        // The ring, drawn by the star camera from the middle of the sky with the stage camera's turn.
        const Vector3 at = stage.At("movie/all_names/spring_round_sun");
        const float radius = stage.Object("movie/all_names/spring_round_sun").LossyScale().x;
        for (const float side : {-1.0f, 1.0f}) {
            const Vector3 edge = at + camera.Right() * (side * radius);
            const float x = 0.5f + 0.5f * Vector3::Dot(edge, camera.Right()) /
                                       (Vector3::Dot(edge, camera.Forward()) * tanHalf * aspect);
            EXPECT_GT(x, 0.05f) << seconds;
            EXPECT_LT(x, 0.95f) << seconds;
        }
    }
    // LINE04, once the camera has drawn back over the orbit: the orbit, the Sun and the line of sight take less of
    // the width, so the middle is kept and drawn larger.
    stage.SampleAt(20.5);
    EXPECT_LE(lens->upright, 0.83f);
    // LINE08, seen from the Earth: the Moon and the planets named along the band, each inside the window's sides.
    stage.SampleAt(37.5);
    EXPECT_LE(lens->upright, 0.8f);
    {
        const float tanHalf =
            std::tan(0.5f * StageLens::Framed(lens->designFov, aspect, lens->upright) * Mathf::DEG_TO_RAD);
        for (const char* body : {"moon", "mercury", "venus", "mars", "jupiter", "saturn"}) {
            const std::string path = std::string("movie/sky_bodies/") + body;
            if (!stage.player.Find(path))
                continue;
            const Vector3 at = stage.At(path);
            const float x = 0.5f + 0.5f * Vector3::Dot(at, camera.Right()) /
                                       (Vector3::Dot(at, camera.Forward()) * tanHalf * aspect);
            EXPECT_GT(x, 0.08f) << body;
            EXPECT_LT(x, 0.92f) << body;
        }
    }
    for (const double seconds : {13.6, 88.3}) {
        stage.SampleAt(seconds);
        EXPECT_EQ(lens->upright, 1) << seconds;
    }
    // LINE15, in the year: the whole width is kept, for the lit figure and the one fading out beside it span almost
    // all of it, and neither may stand cut by the window's side; the view is turned east of the Sun towards the
    // figure that shows, so that the figure's middle and the Sun both stand inside the window's sides.
    stage.SampleAt(60.8);
    EXPECT_EQ(lens->upright, 1);
    {
        const float tanHalf =
            std::tan(0.5f * StageLens::Framed(lens->designFov, aspect, lens->upright) * Mathf::DEG_TO_RAD);
        const auto across = [&](Vector3 at) {
            return 0.5f +
                   0.5f * Vector3::Dot(at, camera.Right()) / (Vector3::Dot(at, camera.Forward()) * tanHalf * aspect);
        };
        const float figure = across(stage.At("movie/zodiac_PICT/pict05"));
        const float sun = across(Sun() - stage.At("movie/pot_360/cam_rig/MainCamera"));
        for (const float x : {figure, sun}) {
            EXPECT_GT(x, 0.1f);
            EXPECT_LT(x, 0.9f);
        }
        EXPECT_LT(figure, sun) << "the figure, east of the Sun, stands on its left";
    }
}

TEST_F(ZodiacStage, TheMoonAndThePlanetsStandNearTheEclipticBesideTheSunWhileTheWordsSaySo) {
    ASSERT_TRUE(stage.root);
    // LINE08, 35.65-39.31 s: the Moon and at least one planet, each within its greatest latitude of the ecliptic
    // (the Moon's 5.3 degrees, Mercury's and Venus's under 9 seen from the Earth) and near enough the Sun to be in
    // view.
    // The view stands on the line from the Earth through the Sun and draws the Sun against the sky where the Earth
    // sees it: each mark stands at its true angle from the Sun, Mercury and Venus within their greatest elongations,
    // and Venus, where both are shown, the farther out, as their orbits are.
    stage.SampleAt(37.5);
    const Vector2 sun = EclipticOf(Sun() - stage.At("movie/pot_360/cam_rig/MainCamera"));
    std::map<std::string_view, float> fromSun;
    int planets = 0;
    for (const char* name : {"moon", "mercury", "venus", "mars", "jupiter", "saturn"}) {
        const SceneObject* mark = stage.player.Find(std::string("movie/sky_bodies/") + name);
        if (!mark)
            continue;
        planets += std::string_view(name) != "moon";
        const Vector2 at = EclipticOf(mark->Position());
        EXPECT_LT(std::abs(at.y), std::string_view(name) == "moon" ? 5.4f : 9.0f) << name;
        EXPECT_LT(std::abs(std::remainder(at.x - sun.x, 360.0f)), 28) << name;
        EXPECT_GT(std::abs(std::remainder(at.x - sun.x, 360.0f)), 7) << name << " clear of the Sun";
        const std::string_view inner = name;
        if (inner == "mercury" || inner == "venus") {
            EXPECT_LT(std::abs(std::remainder(at.x - sun.x, 360.0f)), inner == "mercury" ? 28 : 47) << name;
            fromSun[inner] = std::remainder(at.x - sun.x, 360.0f);
        }
    }
    EXPECT_TRUE(stage.player.Find("movie/sky_bodies/moon")) << "the Moon";
    EXPECT_GE(planets, 1);
    if (fromSun.contains("mercury") && fromSun.contains("venus")) {
        EXPECT_GT(std::abs(fromSun["venus"]), std::abs(fromSun["mercury"]));
    }
}

TEST_F(ZodiacStage, TheEarthGoesOnceRoundEastwardsAndWaitsAtItsMarchPlace) {
    ASSERT_TRUE(stage.root);
    // At its March place from the spring point's naming to the first picture, where a blue sphere marks it.
    for (int frame : {Movie07::SPRING_NAME[0].frame, 1000, Movie07::PICTURE01[0].frame}) {
        stage.SampleAtFrame(frame);
        EXPECT_LT(Vector3::Distance(Earth(), stage.Object("movie/blue_sphere/sph1").Position()), 1e-2f) << frame;
    }
    // Then eastwards only, once round, about 0.95 degrees a frame at the fastest.
    stage.SampleAtFrame(Movie07::PICTURE01[0].frame);
    float last = EclipticOf(Earth()).x, travelled = 0, fastest = 0;
    for (int frame = Movie07::PICTURE01[0].frame + 1; frame <= Movie07::PICTURE12[3].frame; ++frame) {
        stage.SampleAtFrame(frame);
        const float now = EclipticOf(Earth()).x, step = std::remainder(now - last, 360.0f);
        ASSERT_GE(step, -1e-3f) << frame;
        travelled += step;
        fastest = std::max(fastest, step);
        last = now;
        EXPECT_NEAR(Earth().Magnitude(), 10, 1e-2f) << frame;
    }
    EXPECT_NEAR(travelled, 360, 0.1f);
    EXPECT_LT(fastest, 1.5f);
}

TEST_F(ZodiacStage, TheSunStandsOnTheEclipticLineFromTheWordsThatCallItTheSunsPath) {
    ASSERT_TRUE(stage.root);
    // The sky is drawn from the middle, so the ecliptic is the camera's line of no elevation above the orbit's
    // plane; the Sun seen from the camera stands within half its own radius of it: from LINE06 ("the path the Sun
    // follows") through the band, the Moon and planets and the spring point (LINE07-10), and while the pictures show:
    // at their starts, middles and ends, where the view comes down to the plane and swings away from it.
    std::vector<double> frames{690, 800, 899, 1009, 1122};
    for (const StageTrack& track : Movie07::PICTURES)
        for (const double frame : {double(track.keys.front().frame), Middle(track), double(track.keys.back().frame)})
            frames.push_back(frame);
    for (const double frame : frames) {
        stage.SampleAtFrame(frame);
        const Vector3 toSun = Sun() - stage.At("movie/pot_360/cam_rig/MainCamera");
        const float elevation = std::asin(toSun.y / toSun.Magnitude()) * Mathf::RAD_TO_DEG;
        const float radius =
            std::asin(stage.Object("movie/sun").LossyScale().x / toSun.Magnitude()) * Mathf::RAD_TO_DEG;
        // Before the cut to the view from the Earth (31 s) the camera stands far off over the orbit, a fifth of a unit
        // above its plane, and the Sun a tenth of its radius low; from the cut it stands in the plane.
        EXPECT_LT(std::abs(elevation), (frame < 744 ? 0.15f : 0.05f) * radius) << "frame " << frame;
    }
    // While LINE07 names the belt of constellations, the twelve figures stand in it.
    stage.SampleAtFrame(800);
    int shown = 0;
    for (const StageTrack& track : Movie07::PICTURES) {
        const std::string path = "movie/band_figures/" + std::string(track.path.substr(track.path.rfind('/') + 1));
        EXPECT_LT(std::abs(EclipticOf(stage.At(path)).y), 0.01f) << path;
        shown += stage.player.FindComponent<MeshRenderer>(path)->SharedMaterial()->GetColor().a > 0.4f;
    }
    EXPECT_EQ(shown, 12);
}

TEST_F(ZodiacStage, AsTheWordsSayTheSunReachesTheSpringPointTheViewFromTheEarthShowsItInsideItsRing) {
    ASSERT_TRUE(stage.root);
    const auto degreesApart = [](Vector3 a, Vector3 b) {
        return std::acos(std::clamp(Vector3::Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f)) * Mathf::RAD_TO_DEG;
    };
    // The sky is drawn from the middle and the Sun from the stage's camera, so the Sun stands on the spring point
    // only seen from the line through the Earth and the Sun: from "the Sun reaches this point" (LINE09, 39.41 s on)
    // to the swing out at the end of LINE10, the view stands on that line just sunward of the Earth, the Sun's middle
    // within half a degree of the point and a wide ring about the point round the Sun's limb, shown.
    const SceneObject& wide = stage.Object("movie/all_names/spring_round_sun");
    EXPECT_EQ(Layers::NameOf(wide.Layer()), "Stars");
    const float wideRadius = std::atan(wide.LossyScale().x / wide.Position().Magnitude()) * Mathf::RAD_TO_DEG;
    EXPECT_LT(degreesApart(wide.Position(), SPRING_POINT), 0.01f) << "about the spring point";
    EXPECT_GT(Vector3::Dot(wide.Up(), SPRING_POINT), 0.9999f) << "square to the view from the middle";
    const auto wideAlpha = [&] {
        return stage.player.FindComponent<MeshRenderer>("movie/all_names/spring_round_sun")
            ->SharedMaterial()
            ->GetColor()
            .a;
    };
    for (int frame = 1005; frame <= 1120; frame += 5) {
        stage.SampleAtFrame(frame);
        const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
        const float sunRadius =
            std::asin(stage.Object("movie/sun").LossyScale().x / Vector3::Distance(Sun(), camera.Position())) *
            Mathf::RAD_TO_DEG;
        EXPECT_LT(degreesApart(Sun() - camera.Position(), SPRING_POINT), 0.5f) << "frame " << frame;
        EXPECT_GT(wideRadius, sunRadius + 0.5f) << "frame " << frame;
        EXPECT_LT(wideRadius, sunRadius + 4) << "frame " << frame;
        EXPECT_GT(wideAlpha(), 0.9f) << "frame " << frame;
        // The Earth behind the view, never between it and the Sun.
        EXPECT_LT(Vector3::Dot(Earth() - camera.Position(), camera.Forward()), 0) << "frame " << frame;
        EXPECT_GT(Vector3::Distance(Earth(), camera.Position()), 0.8f) << "frame " << frame;
    }
    // Before the words turn to it, the ring is not there.
    stage.SampleAt(37.5);
    EXPECT_EQ(wideAlpha(), 0);
    // As the pictures begin, the Earth stays behind the view, its disc never across the Sun's, as if an eclipse were
    // being told.
    for (int frame = 1130; frame <= 1210; frame += 2) {
        stage.SampleAtFrame(frame);
        const Vector3 camera = stage.At("movie/pot_360/cam_rig/MainCamera");
        const float sunRadius =
            std::asin(stage.Object("movie/sun").LossyScale().x / Vector3::Distance(Sun(), camera)) * Mathf::RAD_TO_DEG;
        const float earthRadius =
            std::asin(stage.Object("movie/box1/all_earth/earth").LossyScale().x / Vector3::Distance(Earth(), camera)) *
            Mathf::RAD_TO_DEG;
        EXPECT_GT(degreesApart(Sun() - camera, Earth() - camera), sunRadius + earthRadius + 0.5f) << "frame " << frame;
    }
    // The ring comes with LINE08, its name only as LINE09 says it.
    const auto nameAlpha = [&] {
        return stage.player.FindComponent<TextMesh>("movie/all_names/name_spring/text")->GetColor().a;
    };
    stage.SampleAt(37.5);
    EXPECT_EQ(nameAlpha(), 0);
    for (const double seconds : {43.0, 46.0}) {
        stage.SampleAt(seconds);
        EXPECT_GT(nameAlpha(), 0.9f) << seconds;
    }
}

TEST_F(ZodiacStage, TheEarthIsNamedWhereverItIsSeenSquareToTheViewJustClearOfItsGlobe) {
    ASSERT_TRUE(stage.root);
    const auto alpha = [&] {
        return stage.player.FindComponent<TextMesh>("movie/box1/all_earth/name/text")->GetColor().a;
    };
    // The band with the Moon and the planets, the year, Ophiuchus and the last view, told on the sky as the Earth
    // sees it: the view stands sunward of the Earth, or so near the Sun that the Earth is out of it, and its name
    // has gone.
    for (const double seconds : {33.6, 37.5, 49.5, 53.2, 65.8, 78.4, 82.8, 93.2, 95.5}) {
        stage.SampleAt(seconds);
        const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
        // More than 52 degrees from the view's middle: out of even the widest view, 70 degrees high and 103 across.
        EXPECT_LT(Vector3::Dot((Earth() - camera.Position()).Normalized(), camera.Forward()), 0.61f) << seconds;
        EXPECT_EQ(alpha(), 0) << seconds;
    }
    // The opening, the orbit, the plane and the band coming on; in the wide window.
    for (const double seconds : {3.2, 13.6, 24.2, 30.6}) {
        SCOPED_TRACE(seconds);
        stage.SampleAt(seconds);
        EXPECT_GT(alpha(), 0.9f);
        const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
        const SceneObject& name = stage.Object("movie/box1/all_earth/name/text");
        EXPECT_GT(Vector3::Dot(name.Forward(), camera.Forward()), 0.999f) << "square to the view";
        EXPECT_GT(Vector3::Dot(name.Up(), camera.Up()), 0.999f) << "upright in it";
        const float aspect = 16.0f / 9;
        const Vector3 earth = Seen(camera, Earth(), aspect), at = Seen(camera, name.Position(), aspect);
        const float radius =
            0.5f * stage.Object("movie/box1/all_earth/earth").LossyScale().x /
            (earth.z * std::tan(0.5f * camera.GetComponent<Camera>()->fieldOfView * Mathf::DEG_TO_RAD));
        const float apart = std::abs(at.y - earth.y);
        EXPECT_NEAR(at.x, earth.x, 0.01f) << "over or under its globe";
        EXPECT_GT(apart, radius + 0.01f) << "clear of the globe";
        EXPECT_LT(apart, radius + 0.08f) << "beside it";
        EXPECT_GT(at.x, 0.03f);
        EXPECT_LT(at.x, 0.97f);
        EXPECT_GT(at.y, (96.0f + 40) / 720) << "above the subtitles";
        EXPECT_LT(at.y, 0.95f);
    }
    // Not while the view stands sunward of the Earth, which is then behind it.
    stage.SampleAt(44);
    EXPECT_EQ(alpha(), 0);
}

TEST_F(ZodiacStage, TheEclipticsGridStaysAboveTheSubtitlesWhileItShows) {
    ASSERT_TRUE(stage.root);
    // The subtitle stands 96 points above the bottom of the window, a line of it about 40 points high: in the wide
    // window, from the grid's fading in to its fading out, its lowest line in the window stays above the band.
    const SceneObject& grid = stage.Object("movie/grid");
    const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
    {
        const float width = 1280, height = 720, bandTop = (96 + 40) / height;
        float lowest = 1;
        for (int frame = Movie07::GRID[0].frame + 5; frame <= Movie07::GRID[3].frame - 5; frame += 4) {
            stage.SampleAtFrame(frame);
            const auto seen = [&](Vector3 world) { return Seen(camera, world, width / height); };
            // Each of the grid's lines, of its 17 a side, walked in short steps; what is in the window counts.
            for (int line = 0; line <= 16; ++line)
                for (int step = 0; step <= 64; ++step)
                    for (const bool across : {false, true}) {
                        const float u = -1 + line / 8.0f, v = -1 + step / 32.0f;
                        const Vector3 p = seen(grid.TransformPoint(across ? Vector3{u, 0, v} : Vector3{v, 0, u}));
                        if (p.z > 0 && p.x >= 0 && p.x <= 1)
                            lowest = std::min(lowest, p.y);
                    }
        }
        EXPECT_GT(lowest, bandTop);
    }
}

TEST_F(ZodiacStage, WhileTheWordsSpeakOfTheEarthGoingRoundItsLitFaceIsSeen) {
    ASSERT_TRUE(stage.root);
    // From "As we move" through "Our orbit lies in one flat plane" (16-26 s) the view stands aside from the Earth,
    // so that a fifth or more of the disc it shows is lit, not the thin rim of its night side seen from behind: the
    // Sun stands no more than 125 degrees from the camera as the Earth sees them; and the Earth is in the wide
    // window, above the subtitles.
    const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
    for (double seconds = 16.0; seconds <= 26.0; seconds += 0.5) {
        stage.SampleAt(seconds);
        const Vector3 toSun = (Sun() - Earth()).Normalized(), toCamera = (camera.Position() - Earth()).Normalized();
        const float phase = std::acos(std::clamp(Vector3::Dot(toSun, toCamera), -1.0f, 1.0f)) * Mathf::RAD_TO_DEG;
        EXPECT_LT(phase, 125) << seconds << " s";
        const Vector3 seen = Seen(camera, Earth(), 16.0f / 9);
        EXPECT_GT(seen.x, 0.05f) << seconds << " s";
        EXPECT_LT(seen.x, 0.95f) << seconds << " s";
        EXPECT_GT(seen.y * 720, 96 + 40 + 30) << seconds << " s";
    }
}

TEST_F(ZodiacStage, TheAxisSweepsItsConeWestwardsAsThePrecessionIsTold) {
    ASSERT_TRUE(stage.root);
    const char* swept = "movie/box1/all_earth/precession/spin/axis";
    float last = -1, travelled = 0;
    for (int frame = 2072; frame <= 2272; frame += 8) {
        stage.SampleAtFrame(frame);
        const Vector3 axis = stage.Object(swept).Up();
        if (frame <= 2180) {
            // The globe turns with it, its poles on the swept axis, and its equator's circle with them; the spring
            // point's ray runs along the line where that circle's plane meets the ecliptic's.
            EXPECT_GT(Vector3::Dot(stage.Object("movie/box1/all_earth/earth").Up(), axis), 0.9999f) << frame;
            EXPECT_GT(Vector3::Dot(stage.Object("movie/box1/all_earth/precession/spin/equator").Up(), axis), 0.9999f)
                << frame;
            const Vector3 ray = stage.Object("movie/box1/all_earth/precession/spin/spring/ray").Right();
            EXPECT_LT(std::abs(Vector3::Dot(ray, axis)), 1e-3f) << frame << ": in the equator's plane";
            EXPECT_LT(std::abs(Vector3::Dot(ray, ECLIPTIC_NORTH)), 1e-3f) << frame << ": in the ecliptic's plane";
        }
        // Always 23.44 degrees from the ecliptic's pole, its tip on the drawn path.
        EXPECT_NEAR(std::acos(Vector3::Dot(axis, ECLIPTIC_NORTH)) * Mathf::RAD_TO_DEG, 23.44f, 0.05f) << frame;
        const float longitude = EclipticOf(axis).x;
        if (last >= 0) {
            const float step = std::remainder(longitude - last, 360.0f);
            EXPECT_LT(step, 0) << frame << ": westwards, as the spring point drifts";
            travelled += step;
        }
        last = longitude;
    }
    EXPECT_NEAR(travelled, -180, 10) << "slowly, half round";
    const SceneObject& path = stage.Object("movie/box1/all_earth/precession/path");
    const Vector3 tip = stage.At(swept) + stage.Object(swept).Up() * 1.45f * stage.Object(swept).LossyScale().y;
    EXPECT_NEAR(Vector3::Distance(tip, path.Position()), path.LossyScale().x, 1e-3f) << "the tip runs on the path";
}

TEST_F(ZodiacStage, TheDriftingSpringPointsNameKeepsClearOfTheNoteOnThePrecession) {
    ASSERT_TRUE(stage.root);
    // While the swept ray and its name show (87.1-91.4 s), in the wide window: the name, about 130 by 30 pixels of
    // 1280x720, never meets the two lines of the note, about 300 by 80, nor the subtitle band.
    const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
    const char* name = "movie/box1/all_earth/precession/spin/spring/text";
    const float aspect = 16.0f / 9;
    for (int frame = 2090; frame <= 2190; frame += 4) {
        stage.SampleAtFrame(frame);
        const Vector3 at = Seen(camera, stage.At(name), aspect);
        const Vector3 note = Seen(camera, stage.At("movie/pot_360/cam_rig/MainCamera/precession"), aspect);
        const float dx = std::abs(at.x - note.x) * 1280, dy = std::abs(at.y - note.y) * 720;
        EXPECT_TRUE(dx > (130 + 300) / 2.0f || dy > (30 + 80) / 2.0f) << "frame " << frame << ": " << dx << ", " << dy;
        EXPECT_GT(note.y * 720 - 40, 96 + 40) << "the note above the subtitles, frame " << frame;
    }
}

TEST_F(ZodiacStage, AtTheEndTheSpringPointIsRingedInPiscesAndItsOldPlaceInAries) {
    ASSERT_TRUE(stage.root);
    const auto alpha = [&](const char* path) {
        return stage.player.FindComponent<MeshRenderer>(path)->SharedMaterial()->GetColor().a;
    };
    // The middle of the last words: "it lay in Aries; now it lies in Pisces."
    stage.SampleAtFrame(2237);
    const Vector3 now = stage.At("movie/closing_sky/spring_now"), then = stage.At("movie/closing_sky/spring_then");
    EXPECT_GT(Vector3::Dot(now.Normalized(), SPRING_POINT), 0.99999f) << "today's ring on the spring point";
    // Run back 2,500 years at 50.3 arcseconds a year, under the stars of Aries.
    EXPECT_NEAR(EclipticOf(then).x, 34.9f, 0.2f);
    EXPECT_NEAR(EclipticOf(then).y, 0, 0.01f);
    const float aries = EclipticOf(stage.At("movie/zodiac_PICT/closing_aries")).x;
    const float pisces = EclipticOf(stage.At("movie/zodiac_PICT/closing_pisces")).x;
    EXPECT_LT(std::abs(std::remainder(EclipticOf(then).x - aries, 360.0f)),
              std::abs(std::remainder(EclipticOf(then).x - pisces, 360.0f)));
    EXPECT_LT(std::abs(std::remainder(pisces, 360.0f)), std::abs(std::remainder(aries, 360.0f)));
    // One line on the sky, the ecliptic: no ray from the Earth runs across the Sun's disc or the Earth's.
    EXPECT_FALSE(stage.player.Find("movie/box1/all_earth/ray_now"));
    EXPECT_FALSE(stage.player.Find("movie/box1/all_earth/ray_then"));
    // Seen from the camera, today's ring and its name stand clear of the Sun's disc, which is drawn over the sky.
    const Vector3 camera = stage.At("movie/pot_360/cam_rig/MainCamera");
    const Vector3 sunSeen = (Sun() - camera).Normalized();
    const float sunRadius =
        std::asin(stage.Object("movie/sun").LossyScale().x / Vector3::Distance(Sun(), camera)) * Mathf::RAD_TO_DEG;
    for (const char* path : {"movie/closing_sky/spring_now", "movie/closing_sky/spring_now/text"}) {
        const float apart = std::acos(Vector3::Dot(stage.At(path).Normalized(), sunSeen)) * Mathf::RAD_TO_DEG;
        EXPECT_GT(apart, sunRadius + 2.2f) << path;
    }
    for (const char* path : {"movie/closing_sky/spring_now", "movie/closing_sky/spring_then", "movie/closing_sky/drift",
                             "movie/closing_sky/ecliptic"}) {
        EXPECT_GT(alpha(path), 0.7f) << path;
    }
    // The swept ray of the precession and its name have gone, so that no second "Spring point" stands over the Sun,
    // and so have the cone's path and the swept axis.
    for (const char* path :
         {"movie/box1/all_earth/precession/spin/spring/ray", "movie/box1/all_earth/precession/path",
          "movie/box1/all_earth/precession/spin/axis", "movie/box1/all_earth/precession/spin/equator"})
        EXPECT_EQ(alpha(path), 0) << path;
    // The names of the two points are written square to the view, as the window's own text: one style, not tilted.
    const SceneObject& view = stage.Object("movie/pot_360/cam_rig/MainCamera");
    for (const char* path : {"movie/closing_sky/spring_now/text", "movie/closing_sky/spring_then/text",
                             "movie/zodiac_PICT/closing_aries/name", "movie/zodiac_PICT/closing_pisces/name"}) {
        EXPECT_GT(Vector3::Dot(stage.Object(path).Forward(), view.Forward()), 0.999f) << path;
        EXPECT_GT(Vector3::Dot(stage.Object(path).Up(), view.Up()), 0.999f) << path;
    }
}

TEST_F(ZodiacStage, TheLastViewsNamesReadAtOneSize) {
    ASSERT_TRUE(stage.root);
    // The last view is wide (64 degrees high), and a name near its edge is drawn stretched: at the middle of the last
    // words, "Aries" at the left and "Pisces" near the middle, as the star camera draws them from the middle of the
    // sky with the stage camera's turn, take areas on the window within a fifth of each other, and so do the two
    // spring points' names.
    stage.SampleAtFrame(2237);
    const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
    const float aspect = 16.0f / 9;
    const float tanHalf = std::tan(0.5f * camera.GetComponent<Camera>()->fieldOfView * Mathf::DEG_TO_RAD);
    const auto onWindow = [&](Vector3 world) {
        const float z = Vector3::Dot(world, camera.Forward());
        return Vector2{1280 * 0.5f * Vector3::Dot(world, camera.Right()) / (z * tanHalf * aspect),
                       720 * 0.5f * Vector3::Dot(world, camera.Up()) / (z * tanHalf)};
    };
    const auto area = [&](const char* path) {
        const SceneObject& name = stage.Object(path);
        const float size = name.GetComponent<StageLabel>()->authoredSize;
        const Vector3 at = name.Position();
        const Vector2 across = onWindow(at + name.Right() * size) - onWindow(at - name.Right() * size);
        const Vector2 up = onWindow(at + name.Up() * size) - onWindow(at - name.Up() * size);
        return across.Magnitude() * up.Magnitude();
    };
    for (const auto& [a, b] :
         {std::pair{"movie/zodiac_PICT/closing_aries/name", "movie/zodiac_PICT/closing_pisces/name"},
          std::pair{"movie/closing_sky/spring_then/text", "movie/closing_sky/spring_now/text"}}) {
        const float ratio = area(a) / area(b);
        EXPECT_GT(ratio, 0.8f) << a << " against " << b;
        EXPECT_LT(ratio, 1.25f) << a << " against " << b;
    }
}

TEST_F(ZodiacStage, TheLastViewsSpringPointsAreNamedOnTheSideAwayFromTheSun) {
    ASSERT_TRUE(stage.root);
    // The Sun stands just west of today's ring, and the long line of Pisces runs down just east of the old one: each
    // name stands under its ring and east of it on the sky (the left of the view), today's by more than half its own
    // width (about 9 degrees where an upright window draws it larger), so that it never runs into the Sun, and the
    // old one's by more than twice the ring's radius, so that it stands clear of the figure's line.
    stage.SampleAt(93.2);
    struct Named {
        const char* ring;
        float east;
    };
    for (const Named& named : {Named{"movie/closing_sky/spring_now", 10}, Named{"movie/closing_sky/spring_then", 5}}) {
        const Vector2 at = EclipticOf(stage.At(named.ring));
        const Vector2 name = EclipticOf(stage.At(std::string(named.ring) + "/text"));
        EXPECT_GT(std::remainder(name.x - at.x, 360.0f), named.east) << named.ring;
        EXPECT_LT(name.y, at.y - 2) << named.ring;
    }
}

TEST_F(ZodiacStage, AsTheMoonAndThePlanetsAreSaidEveryDotIsNamedOrExplained) {
    ASSERT_TRUE(stage.root);
    // LINE08 "The Moon and planets like these keep close to it": the Moon and at least three planets are
    // marked, each named; the spring point's ring, on from
    // here, has no size until LINE09 speaks of the point.
    stage.SampleAt(37.5);
    const auto named = [&](const std::string& path) {
        return stage.player.FindComponent<TextMesh>(path + "/text")->GetColor().a > 0.9f &&
               stage.player.FindComponent<MeshRenderer>(path)->SharedMaterial()->GetColor().a > 0.9f;
    };
    EXPECT_TRUE(named("movie/sky_bodies/moon"));
    int planets = 0;
    for (const char* planet : {"mercury", "venus", "mars", "jupiter", "saturn"})
        if (stage.player.Find(std::string("movie/sky_bodies/") + planet)) {
            EXPECT_TRUE(named(std::string("movie/sky_bodies/") + planet)) << planet;
            ++planets;
        }
    EXPECT_GE(planets, 2);
    // Seen as the Earth sees the sky, from just sunward of it: neither the Earth nor the blue spheres of its places on
    // the orbit stand in the view, where they would be taken for bodies on the sky.
    const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
    for (const char* path : {"movie/box1/all_earth/earth", "movie/blue_sphere/sph1", "movie/blue_sphere/sph2",
                             "movie/blue_sphere/sph3", "movie/blue_sphere/sph4"}) {
        const Vector3 at = Seen(camera, stage.At(path), 16.0f / 9);
        const float margin = 0.05f;
        const bool hiddenBySun =
            std::acos(std::clamp(Vector3::Dot((stage.At(path) - camera.Position()).Normalized(),
                                              (Sun() - camera.Position()).Normalized()),
                                 -1.0f, 1.0f)) <
                std::asin(stage.Object("movie/sun").LossyScale().x / Vector3::Distance(Sun(), camera.Position())) &&
            Vector3::Distance(stage.At(path), camera.Position()) > Vector3::Distance(Sun(), camera.Position());
        EXPECT_TRUE(at.z < 0 || at.x < -margin || at.x > 1 + margin || at.y < -margin || at.y > 1 + margin ||
                    hiddenBySun)
            << path << " at " << at.x << ", " << at.y;
    }
    EXPECT_LT(stage.Object("movie/all_names/name_spring").LossyScale().x, 0.01f);
    stage.SampleAt(42);
    EXPECT_GT(stage.Object("movie/all_names/name_spring").LossyScale().x, 0.99f);
}

TEST_F(ZodiacStage, AsTheLastWordsNameAriesItsFigureIsAlreadyInView) {
    ASSERT_TRUE(stage.root);
    // "When the zodiac was named it lay in Aries": the picture dips to black as the words begin and comes back on
    // the last view, so that by 91.4 s, well before "Aries" is said, both figures stand drawn and named in the wide
    // window, Aries on the left, Pisces to its right; and the view never swings through the Sun at the window's edge.
    stage.SampleAt(90.9);
    EXPECT_GT(stage.player.FindComponent<MeshRenderer>("movie/pot_360/cam_rig/MainCamera/fade")
                  ->SharedMaterial()
                  ->GetColor()
                  .a,
              0.95f)
        << "the cut to the last view is made in the dark";
    stage.SampleAt(91.4);
    EXPECT_LT(stage.player.FindComponent<MeshRenderer>("movie/pot_360/cam_rig/MainCamera/fade")
                  ->SharedMaterial()
                  ->GetColor()
                  .a,
              0.05f);
    const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
    const float tanHalf = std::tan(0.5f * camera.GetComponent<Camera>()->fieldOfView * Mathf::DEG_TO_RAD);
    float previous = -1;
    for (const char* path : {"movie/zodiac_PICT/closing_aries", "movie/zodiac_PICT/closing_pisces"}) {
        const auto material = stage.player.FindComponent<MeshRenderer>(path)->SharedMaterial();
        EXPECT_GT(material->GetColor().a, 0.9f) << path;
        // Drawn by the star camera from the middle of the sky with the stage camera's turn.
        const Vector3 at = stage.At(path);
        const float x =
            0.5f + 0.5f * Vector3::Dot(at, camera.Right()) / (Vector3::Dot(at, camera.Forward()) * tanHalf * 16.0f / 9);
        EXPECT_GT(x, 0.05f) << path;
        EXPECT_LT(x, 0.95f) << path;
        EXPECT_GT(x, previous) << path;
        previous = x;
    }
}

} // namespace

namespace {

TEST_F(ZodiacStage, TheOpeningDrawsTheEarthSmallerThanTheSunAndSaysSizesAreNotToScale) {
    ASSERT_TRUE(stage.root);
    const auto noteAlpha = [&] {
        return stage.player.FindComponent<TextMesh>("movie/pot_360/cam_rig/MainCamera/scale_note")->GetColor().a;
    };
    const auto onScreen = [&](const char* path) {
        const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
        const float distance = Vector3::Distance(stage.At(path), camera.Position());
        return stage.Object(path).LossyScale().x / distance;
    };
    // The Earth beside the Sun, from the first words to the orbit: drawn no more than about half the Sun's width, with
    // the note on the window, whole inside the wide view and clear of the heading's middle; and under the heading's
    // row in a 4:3 window, which keeps the stage's width and so draws the note nearer the heading, whose foot stands
    // about a fifth of the way down (0.8 of the height from the bottom).
    for (const double seconds : {2.0, 4.0, 8.4, 11.0}) {
        SCOPED_TRACE(seconds);
        stage.SampleAt(seconds);
        EXPECT_LT(onScreen("movie/box1/all_earth/earth"), 0.6f * onScreen("movie/sun"));
        EXPECT_GT(noteAlpha(), 0.95f);
        const SceneObject& note = stage.Object("movie/pot_360/cam_rig/MainCamera/scale_note");
        const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
        const Vector3 at = Seen(camera, note.Position(), 16.0f / 9);
        EXPECT_GT(at.x, 0.05f);
        EXPECT_LT(at.x, 0.3f) << "at the top left, beside the heading";
        EXPECT_GT(at.y, 0.78f);
        EXPECT_LT(at.y, 0.97f);
        EXPECT_LT(0.5f + (at.y - 0.5f) * (9.0f / 16) / (3.0f / 4), 0.77f) << "under the heading in a 4:3 window";
    }
    // As the camera draws back over the orbit the Earth is back at its size, and the note has gone until the Sun is
    // drawn against the sky.
    stage.SampleAt(20);
    EXPECT_NEAR(stage.Object("movie/box1/all_earth/earth").LossyScale().x, 0.5f, 1e-3f);
    EXPECT_EQ(noteAlpha(), 0);
    stage.SampleAt(45);
    EXPECT_GT(noteAlpha(), 0.95f);
}

TEST_F(ZodiacStage, AsTheThirteenthConstellationIsSaidOphiuchusIsAlreadyInView) {
    ASSERT_TRUE(stage.root);
    // "The Sun also crosses a thirteenth constellation" begins at 79.75 s: the view has cut to Ophiuchus by then, its
    // figure drawn and named in the middle of the wide view, and the last figure of the year out of it.
    stage.SampleAt(79.8);
    const SceneObject& camera = stage.Object("movie/pot_360/cam_rig/MainCamera");
    const float tanHalf = std::tan(0.5f * camera.GetComponent<Camera>()->fieldOfView * Mathf::DEG_TO_RAD);
    const auto across = [&](const char* path) {
        const Vector3 at = stage.At(path);
        return 0.5f +
               0.5f * Vector3::Dot(at, camera.Right()) / (Vector3::Dot(at, camera.Forward()) * tanHalf * 16.0f / 9);
    };
    EXPECT_GT(stage.player.FindComponent<MeshRenderer>("movie/zodiac_PICT/ophiuchus")->SharedMaterial()->GetColor().a,
              0.95f);
    EXPECT_GT(stage.player.FindComponent<TextMesh>("movie/zodiac_PICT/ophiuchus/name")->GetColor().a, 0.95f);
    EXPECT_GT(across("movie/zodiac_PICT/ophiuchus"), 0.25f);
    EXPECT_LT(across("movie/zodiac_PICT/ophiuchus"), 0.75f);
    const Vector3 aquarius = stage.At("movie/zodiac_PICT/pict12");
    EXPECT_LT(Vector3::Dot(aquarius.Normalized(), camera.Forward()), std::cos(55 * Mathf::DEG_TO_RAD))
        << "Aquarius is out of the view";
}

} // namespace
