/*
 * Searches the running app for movies by their keywords, opens them, and checks the fade, the new
 * scene and the way back, or the message when a movie cannot be shown. The app reads a packaged
 * folder rebuilt out of links under the test's home, so an icon can be added or the stages emptied
 * while the real data stays as it is. Results are read from the live search panel's provider, so a
 * search has to be opened first. The two tests that open a movie register its scene before they
 * tap its row.
 */
#include "app/skyloom_app.h"
#include "core/state/states.h"
#include "core/utils/file_utils.h"
#include "engine/effects/camera_fade.h"
#include "engine/resources/image.h"
#include "engine/scene/scene.h"
#include "interface/launcher.h"
#include "interface/skyloom_ui.h"
#include "movies/catalogue/shelf.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "support/app/side_scene.h"
#include "support/basics/logged_errors.h"
#include "views/search/search_view.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Orvane::Skyloom {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

constexpr int ICON_SIZE = 48;

/// `real` through links, but with real folders on the way to `relative`, which holds `files` beside links to the rest.
void Overlay(const fs::path& real, const fs::path& overlay, const fs::path& relative,
             const std::map<std::string, Engine::Bytes>& files) {
    fs::path from = real, to = overlay;
    const auto linkOthers = [&](const fs::path& source, const fs::path& target) {
        // A source that is no folder is passed over, and a name already in the target keeps what
        // it has, since create_symlink fails on an existing one.
        if (fs::is_directory(source))
            for (const auto& entry : fs::directory_iterator(source))
                if (!fs::exists(target / entry.path().filename()))
                    fs::create_symlink(entry.path(), target / entry.path().filename());
    };
    fs::create_directories(to);
    for (const auto& part : relative) {
        // The real folder is made before its siblings are linked. Were `part` linked first, `to /
        // part` would lead into the real data and `files` would be written there. For
        // "resources/Textures", "resources" becomes a folder beside links to its siblings, then
        // "Textures" inside it likewise.
        fs::create_directories(to / part);
        linkOthers(from, to);
        from /= part;
        to /= part;
    }
    // Written before the last links, so a real file of the same name is skipped rather than linked
    // over it.
    for (const auto& [name, bytes] : files)
        Orvane::Utils::WriteAllText(to / name, std::string(bytes.begin(), bytes.end()));
    linkOthers(from, to);
}

/// The packaged data, with an icon of the test's own for the first movie.
void WithMovieIcon(ScriptedHost& host) {
    const fs::path real = host.services.folders.packaged;
    host.services.folders.packaged = host.home / "packaged";
    const Engine::Bytes icon = Engine::Image::Filled(ICON_SIZE, ICON_SIZE, {255, 160, 40, 255}).EncodePng();
    // Both names hold the same picture, so the row's icon is 48 pixels wide whichever of them is
    // loaded.
    Overlay(real, host.services.folders.packaged, "resources/Textures/Interface/Movies",
            {{"Movie01.png", icon}, {"Movie01@2x.png", icon}});
}

/// The packaged data without the movies' stages, as in a build that has none.
void WithoutStages(ScriptedHost& host) {
    WithMovieIcon(host);
    const fs::path stages = host.services.folders.packaged / "resources/Movies";
    // Here "resources/Movies" is a link made by Overlay, so this removes the link alone and leaves
    // the real stages in place.
    fs::remove(stages);
    fs::create_directory(stages);
}

constexpr double SLIDE = 0.4;

SearchProvider& Index() {
    return Testing::LiveInterface()->Panels().GetPanel<SearchView>(false)->Provider();
}

/// The titles that search lists for `text`.
std::vector<std::string> Found(AppDriver& app, const std::string& text) {
    // Leaves the search open with `text` in its field; a second search in the same scene has to
    // clear it first.
    app.TapControl("SearchButton");
    app.Wait(SLIDE);
    app.Type(text);
    app.Step(2);
    std::vector<std::string> titles;
    for (int i = 0; i < Index().GetItemsCount(SearchProvider::NO_TAB); ++i)
        titles.push_back(Index().GetSearchItem(SearchProvider::NO_TAB, i).Title);
    return titles;
}

class MovieLaunch : public testing::Test {
protected:
    std::vector<std::string> Found(const std::string& text) { return Skyloom::Found(app, text); }
    static bool MainSceneIsBack() { return Engine::Scene::ActiveName() == MAIN_SCENE && Testing::LiveSelectedPlanet(); }

    AppDriver app{ARecentDay({.prepare = WithMovieIcon}), AppDriver::Opening::Watch};
};

TEST_F(MovieLaunch, AMovieIsFoundByItsWordsAndStartsAfterTheFade) {
    SideScene::Register("Movie01");
    app.FinishOpening();
    ASSERT_THAT(Found("sizes"), ElementsAre("How big are the planets?"))
        << "only movie 1's keywords hold \"sizes\": a movie whose keywords were copied from it is found too";
    const SearchItem row = Index().GetSearchItem(SearchProvider::NO_TAB, 0);
    ASSERT_NE(row.Icon, nullptr);
    EXPECT_EQ(row.Icon->Width(), ICON_SIZE);
    app.Screenshot("search_movie");

    app.TapText("How big are the planets?");
    // One second in, the cover is between 0.3 and 0.7 and the solar system still lives; at 2.1 s
    // the movie's scene has replaced it.
    app.Wait(1);
    ASSERT_NE(Engine::CameraFade::Current(), nullptr);
    EXPECT_NEAR(Engine::CameraFade::Current()->Amount(), 0.5, 0.2);
    EXPECT_NE(Testing::LiveSolarSystem(), nullptr);
    app.Wait(1.1);
    EXPECT_EQ(Engine::Scene::ActiveName(), "Movie01");
    EXPECT_EQ(States::GetDisplayMode(), States::DisplayMode::Plain);

    app.TapControl("CloseButton");
    ASSERT_TRUE(app.StepUntil(MainSceneIsBack));
    EXPECT_THAT(Found("sizes"), ElementsAre("How big are the planets?")) << "listed again when the index is rebuilt";
}

TEST(MovieLaunchWithoutStages, NoMovieIsListedWithoutItsScene) {
    AppDriver app{ARecentDay({.prepare = WithoutStages}), AppDriver::Opening::Watch};
    app.FinishOpening();
    EXPECT_THAT(Found(app, "sizes"), IsEmpty());
    // "sizes" is still in the field: typed after it, "phases" would make one long word that finds
    // nothing whether or not the movie is listed.
    app.PressKey(Engine::Key::A, true);
    app.PressKey(Engine::Key::Backspace);
    app.Type("phases");
    app.Step(2);
    EXPECT_EQ(Index().GetItemsCount(SearchProvider::NO_TAB), 0);
}

TEST_F(MovieLaunch, AMovieThatCannotBeShownLeavesTheSolarSystemWithAMessage) {
    ExpectError("the stage is missing");
    Engine::Scene::Register("Movie04", [] { throw std::runtime_error("the stage is missing"); });
    app.FinishOpening();
    ASSERT_THAT(Found("phases"), ElementsAre("The phases of the Moon"))
        << "only movie 4's keywords hold \"phases\": a movie whose keywords were copied from it is found too";
    app.TapText("The phases of the Moon");
    // Waited for first, because MainSceneIsBack can already hold before the launch has left the
    // main scene.
    ASSERT_TRUE(app.StepUntil([] { return Engine::Scene::ActiveName() == "Movie04"; }));
    ASSERT_TRUE(app.StepUntil(MainSceneIsBack));
    app.Settle();
    ASSERT_TRUE(app.StepUntil([&] { return app.Shows("The movie cannot be shown"); }));
    EXPECT_EQ(Engine::CameraFade::Current(), nullptr) << "the message is not under the opening's cover";
    EXPECT_EQ(Engine::Scene::ActiveName(), MAIN_SCENE);
    app.Screenshot("movie_failed");
    // The message is closed and seen to be gone, so the one expected below can only come from the
    // second launch.
    app.TapText("OK");
    app.Wait(1);
    EXPECT_FALSE(app.Shows("The movie cannot be shown"));

    // Asked for by name with no scene at all, it fades nothing out and leaves the user where they are: the id after
    // the shelf's last movie has none.
    Launcher::ShowMovie(app.Interface(), fmt::format("Movie{:02}", MOVIE_ROWS.size() + 1));
    // A single frame, so a fade begun by this launch would still be under way when it is looked
    // for.
    app.Step();
    EXPECT_EQ(Engine::CameraFade::Current(), nullptr);
    EXPECT_TRUE(app.Shows("The movie cannot be shown"));
    EXPECT_EQ(Engine::Scene::ActiveName(), MAIN_SCENE);
}

} // namespace
} // namespace Orvane::Skyloom
