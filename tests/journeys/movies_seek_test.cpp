// Every movie that the app offers shows the same thing at a moment whether it was played to that moment or sought to
// it: the same objects on, the same alphas and the same texts. The moments are drawn at random, with a fixed seed,
// over all the movies; each movie is played once through its moments, then sought to each of them in another order.
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/text/text_mesh.h"
#include "movies/bodies/planet_fake.h"
#include "movies/player/form_movie.h"
#include "movies/player/movie_interface.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "ui/text/sprite_text.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace Orvane::Skyloom {
namespace {

using namespace Engine;
using Movies::FormMovie;

constexpr int MOMENTS = 50;
/// Alphas and texts are compared this closely; a moment is the same moment to within a float's rounding.
constexpr float ALPHA_TOLERANCE = 0.01f;

FormMovie& Player() {
    return *Testing::LiveMovie();
}

/// What a viewer can see of one object.
struct Seen {
    bool on = false;
    /// Of its material or its label; -1 for an object that has neither.
    float alpha = -1;
    std::string text;
};

struct Snapshot {
    double time = 0;
    std::map<std::string, Seen> objects;
    const Camera* camera = nullptr;
};

float AlphaOf(const SceneObject& object) {
    if (const auto* label = object.GetComponent<TextMesh>())
        return label->GetColor().a;
    if (const auto* renderer = object.GetComponent<MeshRenderer>(); renderer && renderer->SharedMaterial())
        return renderer->SharedMaterial()->GetColor().a;
    return -1;
}

/// Everything below the player but the overlay, whose controls fade by the user's touches rather than by the clock.
void Collect(const SceneObject& object, Snapshot& snapshot) {
    if (object.GetComponent<Movies::MovieInterface>())
        return;
    Seen seen{.on = object.ActiveInHierarchy(), .alpha = AlphaOf(object)};
    if (const auto* text = object.GetComponent<Interface::SpriteText>()) {
        seen.text = text->Text();
        seen.alpha = seen.on ? text->FinalAlpha() : 0;
    }
    snapshot.objects[object.Path()] = seen;
    // A body keeps its own parts by the eye and the wall clock: its globe's detail for its size on screen, the Sun's
    // pulsing glow and its prominences. The movie switches and moves the body; its parts are its own.
    if (object.GetComponent<PlanetFake>())
        return;
    for (const SceneObject* child : object.Children())
        Collect(*child, snapshot);
}

Snapshot Take() {
    Snapshot snapshot{.time = Player().Time(), .camera = Player().MainCameraCurrent.Get()};
    Collect(Player().Object(), snapshot);
    return snapshot;
}

/// The differences between two snapshots, as lines that name the object; empty when they agree.
std::vector<std::string> Differences(const Snapshot& played, const Snapshot& sought) {
    std::vector<std::string> differences;
    if (played.camera != sought.camera)
        differences.push_back("another camera is current");
    // Parts that are made when first needed, such as a body's globe at a new size, may exist in one and not the
    // other; what counts is whether they show.
    for (const auto& [path, b] : sought.objects)
        if (b.on && !played.objects.contains(path))
            differences.push_back(path + " shows only when sought");
    for (const auto& [path, a] : played.objects) {
        const auto found = sought.objects.find(path);
        if (found == sought.objects.end()) {
            if (a.on)
                differences.push_back(path + " shows only when played");
            continue;
        }
        const Seen& b = found->second;
        if (a.on != b.on)
            differences.push_back(
                fmt::format("{} is {} played, {} sought", path, a.on ? "on" : "off", b.on ? "on" : "off"));
        // An alpha counts only where it shows.
        else if (a.on && std::abs(a.alpha - b.alpha) > ALPHA_TOLERANCE)
            differences.push_back(fmt::format("{} has alpha {} played, {} sought", path, a.alpha, b.alpha));
        if (a.text != b.text)
            differences.push_back(fmt::format("{} reads \"{}\" played, \"{}\" sought", path, a.text, b.text));
    }
    return differences;
}

TEST(MoviesSeek, SeekingToAMomentShowsWhatPlayingToItShows) {
    Testing::AppDriver app;
    // Every movie whose stage is packaged, as the app offers them.
    std::vector<std::string> movies;
    for (int number = 1; number <= 8; ++number)
        if (const std::string name = fmt::format("Movie{:02}", number); Engine::Scene::Exists(name))
            movies.push_back(name);
    ASSERT_FALSE(movies.empty());

    std::mt19937 random(20261229);
    int compared = 0;
    for (std::size_t m = 0; m < movies.size(); ++m) {
        const std::string& movie = movies[m];
        SCOPED_TRACE(movie);
        Engine::Scene::Load(movie);
        ASSERT_TRUE(app.StepUntil([&] { return Engine::Scene::ActiveName() == movie && Testing::LiveMovie(); }));
        app.Step(2);
        const double length = Player().ActiveAnimation()->State("Take 001")->clip.Length();

        // This movie's share of the moments, anywhere but its first and last half second.
        const int count = MOMENTS / int(movies.size()) + (int(m) < MOMENTS % int(movies.size()) ? 1 : 0);
        std::uniform_real_distribution<double> anywhere(0.5, length - 0.5);
        std::vector<double> moments(static_cast<std::size_t>(count));
        for (double& moment : moments)
            moment = anywhere(random);
        std::ranges::sort(moments);

        // Played from the start, as a viewer watches it.
        Player().SetProgress(0);
        Player().Play();
        std::vector<Snapshot> played;
        // A movie that stalls fails here rather than running on: no moment lies more than its length ahead.
        int budget = int((length + 10) / Testing::EngineDriver::FRAME_SECONDS) * 2;
        for (const double moment : moments) {
            while (Player().Time() < moment && budget-- > 0)
                app.Step();
            ASSERT_GE(Player().Time(), moment) << "the movie does not reach " << moment << " s";
            ASSERT_TRUE(Player().IsPlaying()) << "still playing at " << moment << " s";
            played.push_back(Take());
        }

        // Sought to each moment, in another order, as a viewer drags the slider.
        std::vector<std::size_t> order(played.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::ranges::shuffle(order, random);
        for (const std::size_t i : order) {
            Player().SetProgress(float(played[i].time / length));
            app.Step();
            const Snapshot sought = Take();
            EXPECT_NEAR(sought.time, played[i].time, 1e-3);
            const std::vector<std::string> differences = Differences(played[i], sought);
            EXPECT_TRUE(differences.empty()) << "at " << played[i].time << " s:\n"
                                             << fmt::format("{}", fmt::join(differences, "\n"));
            ++compared;
        }
    }
    EXPECT_EQ(compared, MOMENTS);
}

} // namespace
} // namespace Orvane::Skyloom
