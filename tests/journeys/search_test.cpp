/*
 * Drives the application through its search panel with simulated taps, keys and waits, then checks
 * which rows are found and where a picked row leads. The fixture owns the app driver, and its
 * helpers share the live interface instead of keeping state of their own. Typed queries are read
 * back from the search provider, while tabs, groups and picks go through the text on screen. A
 * test has to open the panel before typing or tapping a row, and a pick closes it, so another
 * search in the same test opens it again.
 */
#include "core/localization/localization.h"
#include "interface/skyloom_ui.h"
#include "movies/catalogue/shelf.h"
#include "scene/core/time_machine_manager.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "ui/controls/edit_text.h"
#include "views/info/info_provider.h"
#include "views/info/info_view.h"
#include "views/search/search_view.h"

#include <gmock/gmock.h>

namespace Orvane::Skyloom {
namespace {

using namespace Testing;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class Search : public testing::Test {
protected:
    // Has to cover the whole slide: checks such as IsClosed() come straight after a wait of this
    // length.
    static constexpr double SLIDE = 0.4;

    SearchView& View() { return *Testing::LiveInterface()->Panels().GetPanel<SearchView>(false); }
    void Open() {
        app.TapControl("SearchButton");
        app.Wait(SLIDE);
    }
    // Selects and deletes the old text first, so queries don't run together: after "mAr", a search
    // for "ars" would otherwise look for "mArars". An empty text just clears the field. The two
    // steps let the view take in the new text before a caller reads the results.
    void TypeOver(const std::string& text) {
        app.PressKey(Engine::Key::A, true);
        app.PressKey(Engine::Key::Backspace);
        app.Type(text);
        app.Step(2);
    }
    // Titles come from the provider in its own order, so rows scrolled out of sight count too. The
    // text stays in the field afterwards, which the screenshots rely on.
    std::vector<std::string> Found(const std::string& text) {
        TypeOver(text);
        std::vector<std::string> titles;
        for (int i = 0; i < View().Provider().GetItemsCount(SearchProvider::NO_TAB); ++i)
            titles.push_back(View().Provider().GetSearchItem(SearchProvider::NO_TAB, i).Title);
        return titles;
    }
    /// Answers the title of the body that the camera flew to.
    std::string Pick(std::string_view row) {
        // The row must be on screen, so callers scroll to distant ones first. The returned title
        // may differ from the row's: picking "ERBS" gives "Earth".
        app.TapText(row);
        app.Wait(SLIDE);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(View().IsClosed());
        app.Settle();
        return Testing::LiveSelectedPlanet()->Title();
    }

    AppDriver app{ARecentDay()};
};

TEST_F(Search, TabsListTheWorldsSatellitesAndStars) {
    Open();
    app.Screenshot("search_worlds");
    EXPECT_TRUE(app.Shows("Neptune"));
    app.TapText("Satellites");
    app.Screenshot("search_satellites");
    EXPECT_EQ(Pick("ISS"), "ISS");
    app.Screenshot("search_flown_iss");

    Open();
    app.TapText("Stars");
    app.Screenshot("search_stars");
    EXPECT_FALSE(app.Shows("Sun"));
    EXPECT_EQ(Pick("Sirius"), "Sirius");
    app.Screenshot("search_flown_sirius");
}

TEST_F(Search, TypedTextMatchesTheStartsOfWordsInAnyCase) {
    Open();
    EXPECT_THAT(Found("mAr"), Contains("Mars"));
    app.Screenshot("search_typed");
    EXPECT_FALSE(app.Shows("Stars"));
    // "ars" occurs only inside the word "Mars", not at its start.
    EXPECT_THAT(Found("ars"), Not(Contains("Mars")));
    EXPECT_THAT(Found("("), ElementsAre("Hubble")) << "by its long name";
    EXPECT_THAT(Found("charon"), ElementsAre("Charon", "The first visit to Pluto, 2015"));
    EXPECT_THAT(Found("Dwarf planets"), IsEmpty());
    // Were the text taken as a regular expression, this would match every row; it is matched
    // literally.
    EXPECT_THAT(Found(".*"), IsEmpty());
    EXPECT_TRUE(app.Shows("Nothing found"));
    app.Screenshot("search_nothing");

    // Two presses remove the two characters of ".*"; with the field empty, the tabs and the full
    // list come back.
    app.PressKey(Engine::Key::Backspace);
    app.PressKey(Engine::Key::Backspace);
    app.Step(2);
    EXPECT_TRUE(app.Shows("Stars"));
    EXPECT_TRUE(app.Shows("Neptune"));
}

// Bodies, movies, scenes and bookmarks follow one another as ever; among each, the rows named by the text come
// first, then those whose names start with it, then those that only mention it, each in the index's order.
TEST_F(Search, ARowNamedByTheTextComesFirstThenThoseStartingWithIt) {
    Open();
    // Each case gives only the leading rows, so further matches may follow them. For "io", the
    // exact name "Io" precedes "Galileo's four moons, 1610", which doesn't start with the text.
    const struct {
        const char* text;
        std::vector<std::string> first;
    } cases[] = {
        {"Earth", {"Earth", "ERBS", "Aqua", "The Earth and the Moon", "How big are the planets?"}},
        {"eARTH", {"Earth"}},
        {"the", {"The phases of the Moon", "The Earth and the Moon", "The ecliptic and the zodiac"}},
        {"mars",
         {"Mars", "How big are the planets?", "Curiosity rover on Mars · 3D scene", "Mars at its closest, 2003"}},
        {"io", {"Io", "Galileo's four moons, 1610"}},
    };
    for (const auto& [text, first] : cases) {
        const std::vector<std::string> found = Found(text);
        // Fatal, since the next line would step past the end of a shorter result.
        ASSERT_GE(found.size(), first.size()) << text;
        EXPECT_EQ(std::vector(found.begin(), found.begin() + std::ssize(first)), first) << text;
    }
    Found("Earth");
    app.Screenshot("search_earth_first");
}

// The scenes are found by what they show and by being scenes, and their rows say that they are scenes beside the
// satellite of the same craft; the movies are found by being movies.
TEST_F(Search, ScenesAndMoviesAreFoundByWhatTheyAre) {
    Open();
    const std::vector<std::string> scenes = Found("scene");
    // Together with the suffix check on each row, the equal count rules out anything but scenes in
    // the result.
    ASSERT_EQ(scenes.size(), SCENE_ROWS.size());
    for (const std::string& row : scenes)
        EXPECT_TRUE(row.ends_with(" · 3D scene")) << row;
    app.Screenshot("search_scenes");
    EXPECT_THAT(Found("rover"),
                testing::IsSupersetOf({"Apollo Lander and Rover · 3D scene", "Curiosity rover on Mars · 3D scene"}));
    EXPECT_THAT(Found("Apollo"), Contains("Apollo Lander and Rover · 3D scene"));
    EXPECT_THAT(Found("Voyager"), Contains("Voyager · 3D scene"));
    EXPECT_THAT(Found("Hubble"), testing::IsSupersetOf({"Hubble", "Hubble Space Telescope · 3D scene"}));

    std::vector<std::string> movies;
    for (const MovieRow& row : MOVIE_ROWS)
        movies.push_back(Localization::Localize(std::string(row.id), "store"));
    EXPECT_THAT(Found("movie"), testing::IsSupersetOf(movies));
    EXPECT_THAT(Found("movies"), testing::IsSupersetOf(movies));
    app.Screenshot("search_movies");

    // Clearing the text brings back the tabs, which the next tap needs.
    TypeOver("");
    app.TapText("Satellites");
    app.ScrollToText(app.Get("CommonList"), "International Space Station · 3D scene");
    app.Screenshot("search_scene_rows");
    EXPECT_TRUE(app.Shows("ISS"));
}

// A reopened search offers its last text to be typed over, so that new typing starts a new search.
TEST_F(Search, AReopenedSearchIsTypedOver) {
    Open();
    EXPECT_THAT(Found("eclipse"), Not(IsEmpty()));
    app.PressBack();
    app.Wait(SLIDE);
    ASSERT_TRUE(View().IsClosed());
    Open();
    app.Screenshot("search_reopened");
    // Typed directly, because TypeOver would clear the field itself and hide whether reopening
    // lets the old text be replaced. If "eclipse" survived, the field would hold more than
    // "solar".
    app.Type("solar");
    app.Step(2);
    EXPECT_EQ(View().GetChildRecursively<Interface::EditText>("EditField")->GetText(), "solar");
    EXPECT_FALSE(app.Shows("Nothing found"));
    app.Screenshot("search_reopened_typed");
}

TEST_F(Search, ABookmarkIsFoundByItsKeywordsAndShowsItsView) {
    Open();
    EXPECT_THAT(Found("armstrong"), ElementsAre("The first Moon landing"));
    app.Screenshot("search_bookmark");
    EXPECT_EQ(Pick("The first Moon landing"), "Moon");
    EXPECT_FALSE(TimeMachineManager::Now()) << "at the bookmark's date";
    app.Screenshot("search_flown_bookmark");
}

TEST_F(Search, GroupsSlideInAndStayOpenWithoutTheTextField) {
    Open();
    // The button is reached through the parent of the "Jupiter" text, as tapping the text would
    // hit the row instead.
    app.Tap(*FindText("Jupiter")->GetParent()->GetChild<Interface::Control>("SatellitesButton"));
    // Few enough steps to catch the group still sliding; the wait below lets it finish.
    app.Step(6);
    app.Screenshot("search_sliding");
    app.Wait(SLIDE);
    app.Screenshot("search_moons");
    EXPECT_EQ(Pick("Io"), "Io");
    app.Screenshot("search_flown_io");

    Open();
    // Jupiter's group isn't tapped again here, so it must have stayed open while the panel was
    // closed.
    EXPECT_TRUE(app.Shows("Europa"));
    EXPECT_FALSE(View().GetChildRecursively<Interface::EditText>("EditField")->IsEditing());
    // Leaves the group but not the panel: the list is used next without another Open().
    app.PressBack();
    app.Wait(SLIDE);
    app.ScrollToText(app.Get("CommonList"), "Comets");
    app.TapText("Comets");
    app.Wait(SLIDE);
    app.Screenshot("search_comets");
    // Read before the pick, while the group is showing, so the test doesn't depend on which comet
    // is listed first.
    const std::string comet = View().Provider().GetSearchItem(SearchProvider::NO_TAB, 0).Title;
    EXPECT_EQ(Pick(comet), comet);
    app.Screenshot("search_flown_comet");
}

TEST_F(Search, ASatelliteOutOfOrbitFramesItsPlanetWithItsPage) {
    const double today = TimeMachineManager::JD();
    const Planet& erbs = app.Body("15354");
    // The rest of the test holds only for a satellite that is no longer in service on the current
    // date.
    ASSERT_FALSE(erbs.IsInService(today)) << "it came down in 2023";
    Open();
    app.TapText("Satellites");
    app.Wait(SLIDE);
    app.ScrollToText(app.Get("CommonList"), "ERBS");
    ASSERT_EQ(Pick("ERBS"), "Earth");
    const InfoView* info = Testing::LiveInterface()->Panels().GetPanel<InfoView>(true);
    ASSERT_TRUE(app.StepUntil([&] { return info->IsOpened(); }));
    app.Settle();
    // The page belongs to the satellite although the selected body is Earth, so the two are
    // checked separately.
    EXPECT_EQ(InfoProvider::Instance().InfoObject(), &erbs);
    EXPECT_TRUE(app.Shows("ERBS"));
    // A hundredth of a day is about 14 minutes, which leaves room for the clock to run during the
    // waits.
    EXPECT_NEAR(TimeMachineManager::JD(), today, 0.01) << "the date stays";
    // Projects the planet to screen coordinates to check that the open page doesn't cover its
    // centre.
    const Engine::Vector2 earth = app.OnScreen(app.Body("Earth").LastPosition());
    EXPECT_TRUE(Testing::LiveInterface()->InfoFreeArea().Contains(earth));
    app.Screenshot("search_erbs_out_of_orbit");
    // Its page says what the scene shows on that date: no satellite.
    const std::string& page = InfoProvider::Instance().generalInfoBody();
    EXPECT_THAT(page, testing::HasSubstr("is not in orbit, so Skyloom does not draw it"));
    EXPECT_THAT(page, Not(testing::HasSubstr("right height")));
    app.TapControl("MenuGenInfo");
    app.Wait(2);
    app.Screenshot("search_erbs_page");

    // Closing the page keeps Earth selected, and the label names the planet rather than the
    // satellite.
    app.PressBack();
    app.Wait(2);
    app.Settle();
    EXPECT_FALSE(info->IsOpened());
    EXPECT_EQ(Testing::LiveSelectedPlanet(), &app.Body("Earth"));
    EXPECT_EQ(app.Label().Caption(), "Earth");
}

} // namespace
} // namespace Orvane::Skyloom
