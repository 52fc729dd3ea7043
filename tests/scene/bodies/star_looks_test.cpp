// A star's close-up takes its colour and its surface from its spectral type.
#include "scene/bodies/building/planet_loader.h"
#include "scene/bodies/building/star_info.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvane::Skyloom;

// Goes from a star's entry in the list to the look its close-up would get, with no graphics
// needed.
class StarLooks : public testing::Test {
protected:
    static const std::vector<StarInfo>& Stars() { return StarInfo::All(); }
    // The number is an index into the list; at() throws if it is out of range.
    static SurfaceLook LookOf(int star) { return PlanetLoader::DescribeStar(Stars().at(std::size_t(star))).look; }

    Testing::EngineDriver _driver{{.graphics = false, .makeRun = Testing::Runs::Scene}};
};

// The numbers are those of the named-star list: 3 Alpha Centauri (G2 V), 4 Arcturus (K1.5 III), 5 Vega (A0 V),
// 7 Rigel (B8 Ia), 9 Betelgeuse (M2 Iab), 31 Alnitak (O9.5 Iab).
constexpr int ALPHA_CENTAURI = 3, ARCTURUS = 4, VEGA = 5, RIGEL = 7, BETELGEUSE = 9, ALNITAK = 31;

TEST_F(StarLooks, ColoursFollowTheTemperature) {
    // The highest index used is 31, so the list needs at least 32 entries.
    ASSERT_GT(Stars().size(), 31u);
    const Engine::Color betelgeuse = LookOf(BETELGEUSE).color;
    // Colours are scaled so that the strongest channel is 1: red for the cool stars here, blue for
    // the hot ones. With red at 1, green stays under 0.7 and blue therefore under 0.35.
    EXPECT_FLOAT_EQ(betelgeuse.r, 1);
    EXPECT_LT(betelgeuse.g, 0.7f * betelgeuse.r) << "deep orange-red, not peach";
    EXPECT_LT(betelgeuse.b, 0.5f * betelgeuse.g);

    const Engine::Color arcturus = LookOf(ARCTURUS).color;
    EXPECT_GT(arcturus.g, betelgeuse.g);
    EXPECT_LT(arcturus.b, 0.75f * arcturus.g) << "orange";

    for (const int star : {VEGA, RIGEL, ALNITAK}) {
        SCOPED_TRACE(star);
        const Engine::Color color = LookOf(star).color;
        EXPECT_FLOAT_EQ(color.b, 1);
        // With blue at 1, red is the weakest channel, and the lower limit keeps the tint pale.
        EXPECT_LE(color.r, color.g);
        EXPECT_GT(color.r, 0.55f) << "blue-white, not blue";
    }
    // From O9.5 through B8 to A0 the stars get cooler, so the share of red must grow at each step.
    EXPECT_LT(LookOf(ALNITAK).color.r, LookOf(RIGEL).color.r);
    EXPECT_LT(LookOf(RIGEL).color.r, LookOf(VEGA).color.r);
}

TEST_F(StarLooks, TheSunIsAsYellowWhiteAsTheOtherGStars) {
    const auto sun = PlanetLoader::DescribeBody("Sun");
    ASSERT_TRUE(sun);
    const Engine::Color theSun = sun->first.look.color, alphaCentauri = LookOf(ALPHA_CENTAURI).color;
    // The Sun is described by two routes, as a body and as entry 0 of the star list, and both must
    // give exactly the same colour. Alpha Centauri, also of type G2, need only come within 0.03.
    EXPECT_EQ(LookOf(0).color, theSun) << "the Sun as a star of the sky";
    EXPECT_NEAR(theSun.r, alphaCentauri.r, 0.03f);
    EXPECT_NEAR(theSun.g, alphaCentauri.g, 0.03f);
    EXPECT_NEAR(theSun.b, alphaCentauri.b, 0.03f);
    // Fixed limits as well, since two colours that agree could both be wrong.
    EXPECT_FLOAT_EQ(theSun.r, 1);
    EXPECT_GT(theSun.g, 0.8f);
    EXPECT_GT(theSun.b, 0.55f);
    EXPECT_LT(theSun.b, theSun.g);
}

TEST_F(StarLooks, OnlyCoolStarsHaveSpots) {
    // The G, K and M stars take the spotted surface and the A, B and O stars the smooth one. No F
    // star is listed, so the limit between G2 and A0 is not pinned down.
    for (const auto& [star, spotted] : {std::pair{0, true},
                                        {ALPHA_CENTAURI, true},
                                        {ARCTURUS, true},
                                        {BETELGEUSE, true},
                                        {VEGA, false},
                                        {RIGEL, false},
                                        {ALNITAK, false}}) {
        EXPECT_EQ(LookOf(star).textureBaseName, spotted ? "Sun" : "StarSmooth") << star;
    }
}

// The kind is the table's own column, whatever the body's look: a comet-shaped or a plain template alike.
TEST_F(StarLooks, TheTableNamesTheDwarfPlanetsAndAsteroids) {
    // Pluto is expected as Natural, like the Moon and the comet, so the kind cannot be worked out
    // from a body's usual class.
    const std::pair<std::string_view, BodyKind> cases[] = {
        {"Ceres", BodyKind::DwarfOrAsteroid}, {"Haumea", BodyKind::DwarfOrAsteroid},
        {"Eros", BodyKind::DwarfOrAsteroid},  {"Pluto", BodyKind::Natural},
        {"Moon", BodyKind::Natural},          {"1P_Halley", BodyKind::Natural}};
    for (const auto& [name, kind] : cases) {
        const auto body = PlanetLoader::DescribeBody(name);
        ASSERT_TRUE(body) << name;
        EXPECT_EQ(body->first.kind, kind) << name;
    }
}

} // namespace
