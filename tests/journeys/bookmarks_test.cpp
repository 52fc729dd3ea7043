/*
 * Opens the program's bookmarks the way a user would and checks them against the sky itself. A
 * table pairs the bookmarks, by position, with the body that must be selected and a condition that
 * must hold at the moment the clock then shows. Those conditions are worked out from the bodies'
 * positions through a small sky calculator, so a wrong date fails even if the picture looks
 * plausible. The remaining tests cover framing on an upright screen, finding a bookmark by typing,
 * and the wording of names and keywords.
 */
#include "astronomy/bodies/catalogue.h"
#include "interface/launcher.h"
#include "interface/skyloom_ui.h"
#include "mathlib/numeric/math_ex.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom;
using namespace Testing;

namespace {

// Lines between bodies are measured in Earth radii, so one 46962 long comes out as 2 AU.
constexpr float EARTH_RADII_PER_AU = 23481;

/// The solar system at true scale, at one moment. Angles are degrees.
struct Sky {
    // Only borrowed, so a Sky must not outlive the driver. Copies for other moments are cheap,
    // which AtPerihelion relies on.
    AppDriver& app;
    double jd;

    Vector3 Line(std::string_view from, std::string_view to) const { return app.Line(from, to, jd); }
    float AU(std::string_view from, std::string_view to) const {
        return Line(from, to).Magnitude() / EARTH_RADII_PER_AU;
    }
    /// Between two bodies, as seen from a third.
    float Apart(std::string_view a, std::string_view b, std::string_view from = "Earth") const {
        return Vector3::Angle(Line(from, a), Line(from, b));
    }
    /// The longitude and latitude on a body that have another overhead.
    Vector2 Under(std::string_view other, std::string_view body) const {
        // The inverse of the body's rotation takes the line to the other body into the body's own
        // axes, where x is longitude and y latitude. For the first Moon occasion the Sun must be
        // overhead near 23.5 + 90 - 10.6 = 102.9 degrees, within one degree.
        const Quaternion turn = LocalRotation(app.Body(body).Trajectory().ObjectMath(), jd).ToQuaternion();
        return MathLib::MathEx::DecartToLonLatDeg(Quaternion::Inverse(turn) * Line(body, other));
    }
    bool IsWestOfJupiter(std::string_view moon) const {
        // Only the sign of y counts: it tells on which side of the line of sight the moon lies. A
        // moon exactly on that line counts as not west.
        return Vector3::Cross(Line("Earth", "Jupiter").Normalized(), Line("Jupiter", moon)).y > 0;
    }
    bool AtPerihelion(std::string_view comet) const {
        // Near perihelion the distance grows alike before and after, so being nearer than at both
        // 8 days earlier and 8 days later puts the moment within about 4 days of it. Three days
        // early passes, as 3 is less than 11 and 5; five days early fails, as the later sample is
        // only 3 days off.
        const auto distanceIn = [&](double days) { return Sky{app, jd + days}.AU("Sun", comet); };
        return distanceIn(0) < distanceIn(-8) && distanceIn(0) < distanceIn(8);
    }
    /// The Sun's radius is 0.27 degrees.
    bool Transits(std::string_view body) const { return Apart(body, "Sun") < 0.26f && AU("Earth", body) < 1; }
    /// The axis of the Moon's shadow meets the Earth.
    bool SolarEclipse() const {
        // With a unit axis, the cross product's length is the distance from the Earth's centre to
        // the shadow's axis, in Earth radii. The dot product must be positive because at full Moon
        // the Earth lies between the Sun and the Moon, and the axis could pass just as close.
        const Vector3 axis = Line("Sun", "Moon").Normalized(), onwards = Line("Moon", "Earth");
        return Vector3::Dot(axis, onwards) > 0 && Vector3::Cross(axis, onwards).Magnitude() < 0.5f;
    }
};

// The conditions are plain function pointers, so the lambdas in the table cannot capture anything;
// what they need comes through the Sky.
struct Occasion {
    std::string_view body;
    bool (*happens)(const Sky&);
};

// The order must be that of the bookmarks, since nothing here names one. A body may recur, with a
// different event. A list that is too long does not compile, but one too short leaves null
// conditions at the end.
const Occasion OCCASIONS[BookmarkProvider::NUM_BOOKMARKS] = {
    // Galileo drew three moons to the west of the planet and one to the east.
    {"Jupiter",
     [](const Sky& sky) {
         return std::ranges::count_if(std::array{"Io", "Europa", "Ganymede", "Callisto"},
                                      [&](const char* moon) { return sky.IsWestOfJupiter(moon); }) == 3;
     }},
    // It was found about a degree from Saturn.
    {"Neptune", [](const Sky& sky) { return sky.Apart("Neptune", "Saturn") < 2; }},
    // The Sun stood 10.6 degrees above the landing site, at 23.5 degrees east.
    {"Moon", [](const Sky& sky) { return std::abs(sky.Under("Sun", "Moon").x - (23.5f + 90 - 10.6f)) < 1; }},
    {"Sun",
     [](const Sky& sky) {
         // Jupiter is the reference and so is left out. Planets up to 60 degrees to either side of
         // it pass, a spread of at most 120 degrees.
         return std::ranges::all_of(std::array{"Mercury", "Venus", "Earth", "Mars", "Saturn", "Uranus", "Neptune"},
                                    [&](const char* planet) { return sky.Apart(planet, "Jupiter", "Sun") < 60; });
     }},
    {"1P_Halley", [](const Sky& sky) { return sky.AtPerihelion("1P_Halley"); }},
    {"Halebopp", [](const Sky& sky) { return sky.AtPerihelion("Halebopp"); }},
    {"Ikeyazhang", [](const Sky& sky) { return sky.AtPerihelion("Ikeyazhang"); }},
    {"Mars", [](const Sky& sky) { return sky.AU("Earth", "Mars") < 0.373f; }},
    {"Uranus", [](const Sky& sky) { return std::abs(sky.Under("Sun", "Uranus").y) < 0.2f; }},
    {"Venus", [](const Sky& sky) { return sky.Transits("Venus"); }},
    {"Pluto", [](const Sky& sky) { return std::abs(sky.AU("Sun", "Pluto") - 32.9f) < 0.1f; }},
    {"Saturn", [](const Sky& sky) { return sky.Under("Earth", "Saturn").y > 26.8f; }},
    {"Moon", [](const Sky& sky) { return sky.Apart("Moon", "Sun") > 179.7f; }},
    {"Mercury", [](const Sky& sky) { return sky.Transits("Mercury"); }},
    {"Jupiter", [](const Sky& sky) { return sky.Apart("Jupiter", "Saturn") < 0.12f; }},
    {"Earth", [](const Sky& sky) { return sky.SolarEclipse(); }},
    {"Saturn", [](const Sky& sky) { return std::abs(sky.Under("Earth", "Saturn").y) < 0.05f; }},
    {"Earth", [](const Sky& sky) { return sky.SolarEclipse(); }}};

struct Display {
    const char* suffix;
    DriverOptions options;
};

class BookmarksOn : public testing::TestWithParam<Display> {};

TEST_P(BookmarksOn, EachShowsItsEventWithTimeRunningForward) {
    AppDriver app(GetParam().options);
    const TimeManager& clock = Testing::LiveInterface()->Clock();
    const Occasion* occasion = OCCASIONS;
    for (const BookmarkItem& bookmark : Testing::LiveInterface()->Bookmarks().Bookmarks()) {
        SCOPED_TRACE(bookmark.Name);
        Launcher::OnSearchViewItemSelected(app.Interface(), SearchViewCategory::Bookmarks, bookmark.Id);
        // Read before any waiting, so that the event is judged at the bookmark's own moment and
        // the later reading has something to exceed.
        const double jd = clock.JD();
        EXPECT_EQ(Testing::LiveSelectedPlanet()->Object().Name(), occasion->body);
        EXPECT_TRUE(occasion->happens({app, jd}));
        // Keeps the table in step with the bookmarks.
        ++occasion;

        const float distance = app.Rig().Distance;
        app.Wait(0.6);
        app.Settle();
        EXPECT_GT(clock.JD(), jd);
        // A ratio gives the same tolerance, a tenth of a percent, whether the view is close to a
        // moon or spans the planets.
        EXPECT_NEAR(app.Rig().Distance / distance, 1, 0.001f) << "no limit or collision moves the camera";
        app.Screenshot(bookmark.Id + GetParam().suffix);
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, BookmarksOn,
                         testing::Values(Display{"", {.dpi = DESKTOP_DPI}},
                                         Display{"_phone", {.width = 1080, .height = 2160, .dpi = 440}}),
                         [](const auto& display) { return display.param.suffix[0] ? "phone" : "desktop"; });

TEST(Bookmarks, AnUprightScreenFramesTheBodyAlikeWhateverViewCameBefore) {
    AppDriver app({.width = 1080, .height = 2160, .dpi = 440});
    const auto distanceOf = [&](const char* id) {
        Launcher::OnSearchViewItemSelected(app.Interface(), SearchViewCategory::Bookmarks, id);
        app.Settle();
        return app.Rig().Distance;
    };
    const float first = distanceOf("bookmark016");
    // From the orrery, where the Earth is drawn forty times larger.
    distanceOf("bookmark015");
    // Exact equality is meant: the distance must not carry over anything from the view before.
    EXPECT_EQ(distanceOf("bookmark016"), first);
    EXPECT_GT(Testing::LiveSelectedPlanet()->PlanetScreenSize(), 0.5f);
}

TEST(Bookmarks, OneFoundByItsYearSetsTheClock) {
    AppDriver app({.dpi = DESKTOP_DPI});
    app.TapControl("SearchButton");
    app.Wait(0.6);
    app.TapControl("EditField");
    // Only the start of the year is typed, so a partial match has to bring up the result tapped
    // below.
    app.Type("20");
    app.Wait(1);
    app.Screenshot("bookmarks_found");
    app.TapText("Transit of Venus, 2012");
    app.Wait(1);
    app.TapControl("TimePicker/clock");
    app.Wait(0.6);
    for (const char* text : {"Venus", "2012", "Now"})
        EXPECT_TRUE(app.Shows(text)) << text;
}

TEST(Bookmarks, EachHasANameAnIconAndKeywordsInPlainWords) {
    const AppDriver app;
    const std::vector<BookmarkItem>& bookmarks = Testing::LiveInterface()->Bookmarks().Bookmarks();
    for (const BookmarkItem& bookmark : bookmarks) {
        EXPECT_NE(bookmark.Name, bookmark.Id);
        EXPECT_TRUE(bookmark.Icon) << bookmark.Id;
        EXPECT_THAT(bookmark.Keywords, testing::Each(testing::Not(testing::ContainsRegex("[%_]"))));
    }
    // Index 11 is the twelfth bookmark, matching the first Saturn entry in the table, where the
    // planet is tipped furthest towards the Earth. The keywords must match in this order, with no
    // others.
    EXPECT_THAT(bookmarks[11].Keywords, testing::ElementsAre("rings", "solstice", "Saturn"));
    // Text that is not a whole key between percent signs comes back unchanged.
    EXPECT_EQ(BookmarkItem::TranslateKeyWord("%"), "%");
    EXPECT_EQ(BookmarkItem::TranslateKeyWord("Mars%"), "Mars%");
}

} // namespace
