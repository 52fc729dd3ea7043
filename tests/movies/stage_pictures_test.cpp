// Each movie's stage, built from its packaged file in a bare scene, sampled at the storyboard's key moments and drawn
// through the stage camera in use then. The pictures are kept in the screenshots folder, to be looked at.
#include "engine/base/files.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "movies/bodies/planet_fake.h"
#include "movies/scripts/movie04_tracks.h"
#include "movies/scripts/movie08_tracks.h"
#include "scene/bodies/parts/body_surface.h"
#include "scene/core/main_scene.h"
#include "support/basics/runs.h"
#include "support/basics/test_paths.h"
#include "support/engine/engine_driver.h"
#include "support/movies/ready_picture.h"
#include "support/movies/staged_movie.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace Orvane::Skyloom::Movies {
namespace {

using namespace Engine;

int Brightness(Color32 pixel) {
    return pixel.r + pixel.g + pixel.b;
}

/// How much of the picture is lit at all, 0 to 1.
float LitShare(const Image& picture) {
    int lit = 0;
    for (const Color32& pixel : picture.pixels)
        lit += Brightness(pixel) > 60;
    return float(lit) / float(picture.pixels.size());
}

/// The pictures a third of their size, three to a row, so that a whole movie can be looked at in one.
void SaveContactSheet(const std::vector<Image>& pictures, const std::string& name) {
    if (pictures.empty())
        return;
    constexpr int SHRINK = 3, ACROSS = 3;
    const int width = pictures[0].width / SHRINK, height = pictures[0].height / SHRINK;
    const int rows = (int(pictures.size()) + ACROSS - 1) / ACROSS;
    Image sheet = Image::Filled(width * ACROSS, height * rows, {24, 24, 24, 255});
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int sum[3] = {};
                for (int dy = 0; dy < SHRINK; ++dy)
                    for (int dx = 0; dx < SHRINK; ++dx) {
                        const Color32& pixel = pictures[i].At(x * SHRINK + dx, y * SHRINK + dy);
                        sum[0] += pixel.r, sum[1] += pixel.g, sum[2] += pixel.b;
                    }
                const int column = int(i) % ACROSS, row = rows - 1 - int(i) / ACROSS;
                sheet.At(column * width + x, row * height + y) = {std::uint8_t(sum[0] / (SHRINK * SHRINK)),
                                                                  std::uint8_t(sum[1] / (SHRINK * SHRINK)),
                                                                  std::uint8_t(sum[2] / (SHRINK * SHRINK)), 255};
            }
    EXPECT_FALSE(Files::WriteAtomically(Testing::ScreenshotPath(name), sheet.EncodePng()));
}

class StagePictures : public testing::Test {
protected:
    StagePictures() { RegisterSceneTemplates(); }

    void Load(std::string_view movie) { ASSERT_TRUE(_stage.Load(movie)) << movie; }

    /// Shows the stage at `seconds` through `camera`, as the movie's player would, and saves the picture.
    /// `settle` frames go by first, for the prominences to rise.
    Image Show(float seconds, std::string_view camera, const std::string& name, int settle = 20) {
        _stage.SampleAt(seconds);
        Camera* shown = _stage.player.FindComponent<Camera>(camera);
        EXPECT_TRUE(shown) << camera;
        for (Camera* each : _stage.root->GetComponentsInChildren<Camera>(Inactive::Include))
            each->Object().SetActive(each == shown);
        for (PlanetFake* body : _stage.root->GetComponentsInChildren<PlanetFake>())
            body->SetMainCamera(shown);
        return Testing::PictureWhenMapsAreIn(_app, *_stage.root, name, settle);
    }

    /// Checks that a share of the picture between `minLit` and `maxLit` is lit, and keeps it for the contact sheet.
    void Keep(const Image& picture, float minLit, float maxLit, std::string_view name) {
        const float lit = LitShare(picture);
        EXPECT_GE(lit, minLit) << name;
        EXPECT_LE(lit, maxLit) << name;
        pictures.push_back(picture);
    }

    std::vector<Image> pictures;
    Testing::EngineDriver _app{{.makeRun = Testing::Runs::Movies}};
    Testing::StagedMovie _stage;
};

TEST_F(StagePictures, MovieOneComparesTheBodiesAndEndsOnTheSun) {
    Load("Movie01");
    constexpr std::string_view CAMERA = "Movie/cameras/MainCamera";
    struct Moment {
        float seconds;
        const char* name;
        float minLit, maxLit;
        int settle = 20;
    };
    // The lit share grows with the bodies; as the camera pulls back the Sun slides in behind the row; the whole Sun and
    // its glow fill much of the view near the end (the Sun drawn at its true size), clear of the subtitles, before the
    // view closes in on its limb.
    for (const Moment& at : {Moment{2, "pluto_far", 0, 0.01f},
                             {8, "pluto", 0.02f, 0.3f},
                             {10.2f, "moon_arrives", 0.02f, 0.3f},
                             {15, "moon", 0.02f, 0.4f},
                             {31, "mars", 0.02f, 0.4f},
                             {48, "earth", 0.02f, 0.4f},
                             {57, "neptune", 0.02f, 0.4f},
                             {73, "saturn", 0.02f, 0.5f},
                             {82, "jupiter", 0.02f, 0.5f},
                             {86, "sun_slides_in", 0.05f, 0.6f},
                             {87, "sun_arrives", 0.1f, 1},
                             {94, "sun", 0.16f, 1, 180},
                             {102, "limb", 0.05f, 1, 180}}) {
        const Image picture =
            Show(at.seconds, CAMERA, fmt::format("movie01_{:03}_{}", int(at.seconds), at.name), at.settle);
        if (at.seconds > 85 && at.seconds < 99) {
            // The Sun slides in from the right, as every body does, and stands whole above the subtitles: its bright
            // disc never lies in the bottom fifth of the picture (the first rows), where they are written.
            int bright = 0;
            for (int y = 0; y < picture.height / 5; ++y)
                for (int x = 0; x < picture.width; ++x)
                    bright += Brightness(picture.At(x, y)) > 450;
            EXPECT_LT(float(bright) / float(picture.width * (picture.height / 5)), 0.01f) << at.name;
        }
        Keep(picture, at.minLit, at.maxLit, at.name);
    }
    SaveContactSheet(pictures, "movie01_sheet");

    // The two moons that LINE06 names stand beside Mercury while it is said, each wider than Mercury, and are gone
    // before Mars arrives.
    _stage.SampleAt(25.1);
    for (const char* moon : {"Movie/bodies/Ganymede", "Movie/bodies/Titan"}) {
        EXPECT_TRUE(_stage.Object(moon).ActiveSelf()) << moon;
        EXPECT_GT(_stage.Object(moon).LossyScale().x, _stage.Object("Movie/bodies/Mercury").LossyScale().x) << moon;
    }
    _stage.SampleAt(29.1);
    EXPECT_FALSE(_stage.Object("Movie/bodies/Ganymede").ActiveSelf());
    EXPECT_FALSE(_stage.Object("Movie/bodies/Titan").ActiveSelf());

    // The Sun stands farther back than the row, so its globe is drawn larger, by the ratio of the two distances from
    // the camera, to be seen at its true size: 9.73 times as wide as Jupiter while it is named.
    for (const float seconds : {91.0f, 94.0f, 98.0f}) {
        _stage.SampleAt(seconds);
        const Engine::Vector3 eye = _stage.At(CAMERA);
        const auto angular = [&](std::string_view body) {
            return _stage.Object(body).LossyScale().x / (_stage.At(body) - eye).Magnitude();
        };
        EXPECT_NEAR(angular("Movie/bodies/Sun") / angular("Movie/bodies/Jupiter"), 695700.0 / 71492.0, 0.1)
            << seconds << " s";
    }
}

TEST_F(StagePictures, MovieFourShowsTheMonthFromAboveFromTheEarthAndFromTheSide) {
    Load("Movie04");
    struct Moment {
        float seconds;
        int camera;
        const char* name;
        float minLit, maxLit;
    };
    for (const Moment& at : {Moment{5, 0, "above", 0.002f, 0.2f},
                             {12, 0, "tag_first_quarter", 0.002f, 0.2f},
                             {14.75f, 0, "tag_full", 0.002f, 0.2f},
                             {32.5f, 1, "new", 0, 0.6f},
                             {43.5f, 1, "waxing_crescent", 0.002f, 0.4f},
                             {57.5f, 1, "first_quarter", 0.01f, 0.4f},
                             {72, 1, "waxing_gibbous", 0.01f, 0.5f},
                             {86.5f, 1, "full", 0.02f, 0.5f},
                             {100.5f, 1, "waning_gibbous", 0.01f, 0.5f},
                             {113, 1, "last_quarter", 0.01f, 0.4f},
                             {129, 1, "waning_crescent", 0.002f, 0.4f},
                             // The sky is tinted blue-grey behind the Earth's shadow, so that the dark cone reads.
                             {145, 2, "side", 0.5f, 1},
                             {146.6f, 2, "side_full", 0.5f, 1}}) {
        Keep(Show(at.seconds, Movie04::CAMERAS[std::size_t(at.camera)],
                  fmt::format("movie04_{:03}_{}", int(at.seconds), at.name)),
             at.minLit, at.maxLit, at.name);
    }
    SaveContactSheet(pictures, "movie04_sheet");
}

TEST_F(StagePictures, MovieEightShowsTheCruiseFromAboveAndThePlanetsCloseUp) {
    Load("Movie08");
    // The mission's script switches the close-ups on; here each moment shows its own alone.
    constexpr std::string_view CLOSE_UPS[] = {"movie/___Earth", "movie/___Venus", "movie/___Jupiter",
                                              "movie/___Saturn"};
    struct Moment {
        float seconds;
        std::size_t closeUp;
        const char* name;
        float minLit;
    };
    _stage.player.Find("movie/camera2")->SetActive(true);
    // Jupiter stands smaller than the others, to leave room for its four large moons; at the launch, before dawn in
    // Florida, the face of the Earth turned to the view is night but for a sunlit crescent to the east.
    for (const Moment& at : {Moment{40, 0, "launch", 0.012f},
                             {110, 1, "venus", 0.05f},
                             {340, 2, "jupiter", 0.012f},
                             {440, 3, "saturn", 0.05f}}) {
        for (std::size_t i = 0; i < std::size(CLOSE_UPS); ++i)
            _stage.player.Find(CLOSE_UPS[i])->SetActive(false);
        // The Sun and the orbits at least; the planets are a few pixels across.
        Keep(Show(at.seconds, Movie08::CAMERA1, fmt::format("movie08_{:03}_{}_overview", int(at.seconds), at.name)),
             0.002f, 0.3f, at.name);
        _stage.player.Find(CLOSE_UPS[at.closeUp])->SetActive(true);
        Keep(Show(at.seconds, Movie08::CAMERA2, fmt::format("movie08_{:03}_{}_close", int(at.seconds), at.name)),
             at.minLit, 0.8f, at.name);
    }
    SaveContactSheet(pictures, "movie08_sheet");
}

} // namespace
} // namespace Orvane::Skyloom::Movies
