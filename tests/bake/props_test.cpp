// The movies' diagram props and zodiac pictures as baked. Look at the sheets props.png and zodiac.png after any change.
#include "bake/baked_files.h"
#include "bake/framework/io.h"
#include "bake/movies/zodiac_figures.h"
#include "engine/base/files.h"
#include "support/basics/mutator.h"
#include "support/basics/test_paths.h"

#include <fmt/core.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Bake {
namespace {

using Engine::Image;
using Engine::MeshData;

// With `flat` the distance is from the y axis, so height does not count; without it, from the
// origin. An empty mesh gives 0.
float MaxRadius(const MeshData& mesh, bool flat) {
    float radius = 0;
    for (const Vector3 v : mesh.vertices)
        radius = std::max(radius, flat ? std::hypot(v.x, v.z) : v.Magnitude());
    return radius;
}

// Measures from the y axis, as MaxRadius does with `flat`. The start value is far beyond any prop,
// so an empty mesh fails the check on the inner radius.
float MinRadius(const MeshData& mesh) {
    float radius = 1e9f;
    for (const Vector3 v : mesh.vertices)
        radius = std::min(radius, std::hypot(v.x, v.z));
    return radius;
}

TEST(Props, BandsAndRingsHaveTheirRadiusWidthAndLatitude) {
    const MeshData orbit = BakedMesh("Props/Orbit");
    EXPECT_NEAR(MaxRadius(orbit, true), 1.003f, 1e-4f);
    EXPECT_NEAR(MinRadius(orbit), 0.997f, 1e-4f);
    // DrawMesh looks up uv with the index of the vertex, so the two lists must run in step.
    EXPECT_EQ(orbit.uv.size(), orbit.vertices.size());

    struct Circle {
        const char* name;
        float latitude;
    };
    for (const auto [name, latitude] :
         {Circle{"Equator", 0}, Circle{"TropicOfCancer", 23.44f}, Circle{"TropicOfCapricorn", -23.44f},
          Circle{"ArcticCircle", 66.56f}, Circle{"AntarcticCircle", -66.56f}}) {
        const MeshData mesh = BakedMesh(std::string("Props/") + name);
        // The limits start at the opposite ends, so the first vertex sets both.
        float low = 90, high = -90;
        for (const Vector3 v : mesh.vertices) {
            // Dividing by the vertex's own distance gives its latitude even where it stands out of
            // the sphere.
            const float at = std::asin(v.y / v.Magnitude()) / Engine::Mathf::DEG_TO_RAD;
            low = std::min(low, at);
            high = std::max(high, at);
        }
        EXPECT_NEAR((low + high) / 2, latitude, 0.01f) << name;
        EXPECT_LT(high - low, 1.0f) << name;
    }

    // All five in one mesh, so that they fade together: every vertex lies on one of them, and each has its share.
    // The polar circles' belts are wider, as much as the limb foreshortens them more seen from beside the globe.
    const MeshData circles = BakedMesh("Props/GlobeCircles");
    const float latitudes[] = {66.56f, 23.44f, 0, -23.44f, -66.56f};
    // Runs parallel to `latitudes`: the index of the nearest circle picks its tolerance and its
    // counter. A vertex at 66.9 degrees is 0.34 from the first circle, within 1.04, and counts in
    // onEach[0].
    const float halfWidths[] = {1.04f, 0.46f, 0.46f, 0.46f, 1.04f};
    int onEach[5] = {};
    for (const Vector3 v : circles.vertices) {
        const float at = std::asin(v.y / v.Magnitude()) / Engine::Mathf::DEG_TO_RAD;
        const auto nearest = std::ranges::min_element(latitudes, {}, [&](float l) { return std::abs(l - at); });
        EXPECT_LT(std::abs(*nearest - at), halfWidths[nearest - std::begin(latitudes)]) << at;
        ++onEach[nearest - std::begin(latitudes)];
    }
    // Each vertex was counted once, so the five counts add up to the whole and can be equal to a
    // fifth of it only if nothing is left over.
    for (const int count : onEach) {
        EXPECT_EQ(count, int(circles.vertices.size()) / 5);
    }

    // A circle on a globe is seen edge-on at the limb, where a belt in the surface alone breaks into dots: a band of
    // the belt's width stands out of the sphere along it. So does the meridian's.
    for (const auto& [name, width] : {std::pair{"ArcticCircle", 0.89f}, {"Meridian", 1.6f}}) {
        const MeshData mesh = BakedMesh(std::string("Props/") + name);
        // The start values lie on either side of the unit sphere, so an empty mesh would give -2
        // below and fail.
        float lowest = 2, highest = 0;
        for (const Vector3 v : mesh.vertices) {
            lowest = std::min(lowest, v.Magnitude());
            highest = std::max(highest, v.Magnitude());
        }
        // On a unit sphere an angle in radians is also a length: 0.89 degrees make a band 0.0155
        // high.
        EXPECT_NEAR(highest - lowest, width * Engine::Mathf::DEG_TO_RAD, 2e-4f) << name;
    }

    // The zodiac band: 8 degrees either side of the ecliptic, half the sky each.
    const MeshData east = BakedMesh("Props/ZodiacEast");
    for (const Vector3 v : east.vertices) {
        EXPECT_LE(std::abs(std::asin(v.y / v.Magnitude())), 8.001f * Engine::Mathf::DEG_TO_RAD);
        // Only the half with z of zero or more belongs to this mesh; the slack covers rounding on
        // the dividing line.
        EXPECT_GE(v.z, -1e-4f);
    }
}

TEST(Props, TheDashedOrbitHasGapsAndTheArcsKeepToTheirAngles) {
    const MeshData dashed = BakedMesh("Props/OrbitDashed");
    // 90 dashes: each 2 degrees long, then a gap of 2 degrees that no vertex reaches into.
    const auto nearest = [&](float angle) {
        // Gives the angle in degrees from `angle` to the closest vertex. std::atan2 yields -180 to
        // 180 while the angles asked for run up to 339, so std::remainder brings the difference to
        // the short way round: -359 becomes 1.
        float distance = 360;
        for (const Vector3 v : dashed.vertices)
            distance = std::min(
                distance, std::abs(std::remainder(std::atan2(v.z, v.x) / Engine::Mathf::DEG_TO_RAD - angle, 360.0f)));
        return distance;
    };
    // Tries 13 of the dashes. Dash 7 starts at 28 degrees, where a vertex must be, and ends at 30;
    // the middle of its gap, 31, is 1 degree from the vertices on either side, hence the bound of
    // 0.99.
    for (int dash = 0; dash < 90; dash += 7) {
        EXPECT_LT(nearest(dash * 4.0f), 0.01f) << dash;
        EXPECT_GT(nearest(dash * 4.0f + 3), 0.99f) << dash;
    }
    // The arc is centred on the x axis, where std::atan2 is zero, so the absolute value covers
    // both of its ends.
    for (const Vector3 v : BakedMesh("Props/OrbitSeason").vertices)
        EXPECT_LE(std::abs(std::atan2(v.z, v.x)), 17.001f * Engine::Mathf::DEG_TO_RAD);
}

TEST(Props, TheUmbraConvergesToItsApexAndThePenumbraWidens) {
    const MeshData umbra = BakedMesh("Props/Umbra"), penumbra = BakedMesh("Props/Penumbra");
    const auto radiusAt = [](const MeshData& mesh, float z) {
        float radius = 0;
        // Looks at the ring of vertices in one plane across the shadow's axis, which is z, and
        // takes the outermost.
        for (const Vector3 v : mesh.vertices) {
            if (std::abs(v.z - z) < 1e-3f)
                radius = std::max(radius, std::hypot(v.x, v.y));
        }
        return radius;
    };
    // The umbra shrinks from radius 1 at z = 0 to a point at z = 4, where the penumbra has widened
    // to 2.2.
    EXPECT_NEAR(radiusAt(umbra, 0), 1, 1e-4f);
    EXPECT_NEAR(radiusAt(umbra, 4), 0, 1e-4f);
    EXPECT_NEAR(radiusAt(penumbra, 4), 2.2f, 1e-4f);
    // The radii above look at vertices alone; without triangles nothing would be drawn.
    EXPECT_FALSE(umbra.subMeshes.at(0).empty());
}

/// The alpha along a circle of the picture, at `samples` even angles, starting at the top and running clockwise.
std::vector<float> AlphaAround(const Image& picture, float radius, int samples) {
    std::vector<float> alpha;
    for (int i = 0; i < samples; ++i) {
        // Starts at a quarter turn, the top, and subtracts, which runs clockwise because y grows
        // upwards in the picture. With 2880 samples, sample 720 is at angle 0, the right.
        const float angle = Engine::Mathf::PI / 2 - 2 * Engine::Mathf::PI * i / samples;
        // The radius is a share of half the picture's width, so 1 would touch the edge. It has to
        // stay below 1, or the index at the right could equal the width.
        const int x = int((0.5f + radius * std::cos(angle) / 2) * picture.width);
        const int y = int((0.5f + radius * std::sin(angle) / 2) * picture.height);
        alpha.push_back(picture.At(x, y).a / 255.0f);
    }
    return alpha;
}

TEST(Props, TheClockHasTwentyFourHourMarks) {
    const Image clock = BakedPicture("Textures/Props/Clock24");
    // Between the marks and the rim, count the runs of covered pixels around the dial.
    const std::vector<float> ring = AlphaAround(clock, 0.86f, 2880);
    int marks = 0;
    // Counts the samples where cover begins. The index wraps, so the mark at the top, which lies
    // across the start of the ring, is counted once and not missed or split.
    for (std::size_t i = 0; i < ring.size(); ++i)
        marks += ring[i] > 0.5f && ring[(i + ring.size() - 1) % ring.size()] <= 0.5f;
    EXPECT_EQ(marks, 24);
    // The marks at noon (the top) and at six (the right) are there, between them clear.
    EXPECT_GT(ring[0], 0.5f);
    // There are 2880 / 360 = 8 samples a degree, so sample 720 is at 90 degrees.
    EXPECT_GT(ring[720], 0.5f);
    // Marks are 15 degrees or 120 samples apart, so sample 60 is halfway between two of them.
    EXPECT_LT(ring[60], 0.5f);
}

TEST(Props, TheTiltIsOneCleanArcFromTheUprightToTheAxis) {
    // Clockwise from the top, a tenth of a degree a sample: the axis leans 23.44 degrees to the right.
    constexpr int SAMPLES = 3600, AXIS = 234;
    // Counts where cover begins between `from` and `to`, both included. It reads the sample
    // before, so `from` must be at least 1, and a run that already covers that earlier sample is
    // not counted. The calls below start at 2 degrees, past the upright line, and end at 25.4,
    // past the axis.
    const auto runs = [](const std::vector<float>& ring, int from, int to) {
        int count = 0;
        for (int i = from; i <= to; ++i)
            count += ring[i] > 0.5f && ring[i - 1] <= 0.5f;
        return count;
    };
    const Image tilt = BakedPicture("Textures/Props/TiltArc");
    const std::vector<float> arc = AlphaAround(tilt, 0.6f, SAMPLES);
    // Leaves out a degree at each end, where the arc meets the upright and the axis.
    for (int i = 10; i < AXIS - 10; ++i)
        EXPECT_GT(arc[i], 0.5f) << i / 10.0 << " degrees";
    // Goes on round the rest of the circle in steps of half a degree, keeping 2 degrees clear of
    // the axis and of the upright.
    for (int i = AXIS + 20; i < SAMPLES - 20; i += 5)
        EXPECT_LT(arc[i], 0.1f) << i / 10.0 << " degrees: no arc beyond the axis";
    // Just inside and outside the arc nothing stands across it: no comb of ticks.
    for (const float radius : {0.57f, 0.63f})
        EXPECT_EQ(runs(AlphaAround(tilt, radius, SAMPLES), 20, AXIS + 20), 0) << radius;
    // The ticked one, which movie 6 keeps, has its mark every five degrees.
    EXPECT_EQ(runs(AlphaAround(BakedPicture("Textures/Props/AxisAngle"), 0.58f, SAMPLES), 20, AXIS + 20), 4);
}

/// The figures with the stars they name, and where they stand.
struct Figures {
    // Both lists are read anew for each Figures, so a test may change its own copy.
    std::vector<ZodiacFigure> figures = ReadZodiacFigures(Testing::SourceDir() / "assets/source/movies/zodiac.txt");
    // The catalogue is read from the star list installed with the Swiss Ephemeris, so these tests
    // need it on the machine.
    std::vector<Star> catalogue = ReadMeasuredStars("/usr/share/libswe/ephe/sefstars.txt");
};

TEST(Zodiac, EveryFigureStandsOnItsStarsAlongTheEclipticInOrder) {
    Figures data;
    // Ophiuchus comes after the twelve: the thirteenth constellation on the ecliptic, between Scorpius and
    // Sagittarius, with its feet on it.
    ASSERT_EQ(data.figures.size(), 13);
    // A copy and not a reference, since pop_back destroys the element on the next line. With it
    // gone, the loop below sees just the twelve.
    const ZodiacFigure ophiuchus = data.figures.back();
    data.figures.pop_back();
    EXPECT_EQ(ophiuchus.picture, "ophiuchus");
    EXPECT_EQ(ophiuchus.label, "MOVIE07_LABEL_OPHIUCHUS");
    const std::vector<Star> serpentBearer = StarsOf(ophiuchus, data.catalogue);
    // Starts at latitude 90 so that the first star nearer the ecliptic replaces it; what remains
    // is the star with the least latitude, north or south.
    Vector2 foot{0, 90};
    for (const Star& star : serpentBearer)
        if (const Vector2 at = EclipticOf(star.direction); std::abs(at.y) < std::abs(foot.y))
            foot = at;
    EXPECT_LT(std::abs(foot.y), 3) << "its feet stand on the ecliptic";
    // Entries 8 and 9 are Scorpius and Sagittarius. Their longitudes can be compared directly
    // because the count does not wrap round between the two.
    EXPECT_GT(foot.x, CentreOf(StarsOf(data.figures[8], data.catalogue)).x) << "east of Scorpius";
    EXPECT_LT(foot.x, CentreOf(StarsOf(data.figures[9], data.catalogue)).x) << "west of Sagittarius";
    constexpr const char* LABELS[] = {"PISCES", "ARIES", "TAURUS",   "GEMINI",      "CANCER",      "LEO",
                                      "VIRGO",  "LIBRA", "SCORPIUS", "SAGITTARIUS", "CAPRICORNUS", "AQUARIUS"};
    // `previous` starts at -1 because the first figure is measured from itself and lies at 0,
    // which must still count as further along.
    float first = 0, previous = -1;
    for (std::size_t i = 0; i < data.figures.size(); ++i) {
        const ZodiacFigure& figure = data.figures[i];
        EXPECT_EQ(figure.picture, fmt::format("pict{:02}", i + 1));
        EXPECT_EQ(figure.label, std::string("MOVIE07_LABEL_") + LABELS[i]);
        const std::vector<Star> stars = StarsOf(figure, data.catalogue);
        EXPECT_GE(stars.size(), 3u) << figure.picture;
        const Vector2 centre = CentreOf(stars);
        EXPECT_LT(std::abs(centre.y), 10) << figure.picture;
        if (i == 0)
            first = centre.x;
        // Eastwards from the spring point, which lies in Pisces.
        const float along = std::fmod(centre.x - first + 360, 360.0f);
        // Measured from the first figure, so that passing 360 does not look like a step back: with
        // the first at 350, a centre at 30 gives 30 - 350 + 360 = 40. Strict growth also rules out
        // two figures at one place.
        EXPECT_GT(along, previous) << figure.picture;
        previous = along;
    }
    const float pisces = CentreOf(StarsOf(data.figures[0], data.catalogue)).x;
    // Pisces lies across the zero of longitude, so std::remainder is used to turn 350 into -10
    // before the distance is judged.
    EXPECT_LT(std::abs(std::remainder(pisces, 360.0f)), 30);
}

TEST(Zodiac, TheEclipticFrameMatchesKnownStars) {
    const Figures data;
    // Regulus lies almost on the ecliptic, at about 150 degrees of longitude (J2000); Spica at about 204, 2 degrees
    // south.
    const auto at = [&](std::string_view designation) {
        // Takes only designations that the catalogue holds, since the result of the search is
        // dereferenced at once.
        return EclipticOf(std::ranges::find(data.catalogue, designation, &Star::designation)->direction);
    };
    // Two stars about 54 degrees apart fix both the zero of longitude and the way it grows; their
    // latitudes, one north and one south, fix its sign.
    EXPECT_NEAR(at("alLeo").x, 149.8f, 0.3f);
    EXPECT_NEAR(at("alLeo").y, 0.46f, 0.1f);
    EXPECT_NEAR(at("alVir").x, 203.8f, 0.3f);
    EXPECT_NEAR(at("alVir").y, -2.05f, 0.1f);
}

TEST(Zodiac, StarsWithoutAMeasuredParallaxKeepTheirPlacesAndCompleteTheirFigures) {
    const Figures data;
    // Zeta Aquarii in the jar, Xi Scorpii at the claws' tip and Mu Sagittarii at the bow's: the list gives them no
    // usable parallax, but their places and brightness.
    for (const auto& [designation, picture] :
         {std::pair{"ze-1Aqr", "pict12"}, {"xiSco", "pict09"}, {"muSgr", "pict10"}}) {
        const auto star = std::ranges::find(data.catalogue, std::string_view(designation), &Star::designation);
        ASSERT_NE(star, data.catalogue.end()) << designation;
        // Zero stands for an unknown distance. The star must stay in the catalogue with it, as a
        // figure would otherwise lose a corner.
        EXPECT_EQ(star->lightYears, 0) << designation;
        EXPECT_LT(star->magnitude, 4.5f) << designation;
        const ZodiacFigure& figure =
            *std::ranges::find(data.figures, std::string_view(picture), &ZodiacFigure::picture);
        // Being in the catalogue is not enough: the figure must name the star and StarsOf must
        // hand it on.
        const std::vector<Star> stars = StarsOf(figure, data.catalogue);
        EXPECT_NE(std::ranges::find(stars, std::string_view(designation), &Star::designation), stars.end()) << picture;
    }
}

TEST(Zodiac, AFigureNamingAnUnknownStarOrMisspeltKeyIsRefused) {
    const Path file = Testing::BuildDir() / "zodiac_fixture.txt";
    const std::string good = "[pict01]\nfigure label=MOVIE07_LABEL_LEO\nline stars=alLeo,etLeo,ga-1Leo\n";
    Testing::Mutator mutator(7);
    const Figures data;
    int refused = 0;
    // Round 0 uses the unchanged text and has to be accepted, which shows that refusals in later
    // rounds come from the damage.
    for (int round = 0; round < 200; ++round) {
        const std::string text = round == 0 ? good : mutator(good);
        ASSERT_FALSE(Engine::Files::WriteAtomically(file, text));
        try {
            // Both steps may refuse: the reader for the form of the file, StarsOf for a star that
            // is not in the catalogue.
            for (const ZodiacFigure& figure : ReadZodiacFigures(file))
                StarsOf(figure, data.catalogue);
        } catch (const std::exception&) {
            ++refused;
            EXPECT_NE(round, 0);
        }
    }
    // Some changes leave a valid file, so not all rounds need to be refused, but a reader that
    // took nearly anything would fall below this.
    EXPECT_GT(refused, 20);
    // The form is good and just the star zzLeo is unknown. The type of the exception matters: an
    // empty list would make at(0) throw std::out_of_range, which does not satisfy the check.
    ASSERT_FALSE(Engine::Files::WriteAtomically(file, "[pict01]\nfigure label=X\nline stars=alLeo,zzLeo\n"));
    EXPECT_THROW(StarsOf(ReadZodiacFigures(file).at(0), data.catalogue), std::invalid_argument);
}

/// Draws a mesh seen along -`view`'s third row onto a sheet cell, textured with the alpha of `texture`, in `color`.
void DrawMesh(Image& sheet, const MeshData& mesh, const Image& texture, Engine::Vector3 right, Engine::Vector3 up,
              Vector2 corner, float side, float scale, Engine::Color32 color) {
    // Each pixel is tested at 3 by 3 points and averaged at the end, so thin lines come out smooth
    // instead of broken.
    constexpr int SUPER = 3;
    const int cells = int(side) * SUPER;
    std::vector<float> cover(std::size_t(cells) * cells);
    // A parallel projection that puts the origin in the middle of the cell. With a side of 240
    // there are 720 cells, and at scale 0.8 a point 1 to the right lands at 360 + 288 = 648.
    const auto project = [&](Vector3 v) {
        return Vector2{Vector3::Dot(v, right), Vector3::Dot(v, up)} * (scale * cells / 2) +
               Vector2::One() * (cells / 2.0f);
    };
    for (const auto& triangles : mesh.subMeshes) {
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const std::uint32_t i[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
            const Vector2 a = project(mesh.vertices[i[0]]), b = project(mesh.vertices[i[1]]),
                          c = project(mesh.vertices[i[2]]);
            // Twice the signed area. Its sign follows the winding, and dividing by it below makes
            // the weights positive inside either way, so both sides of a mesh are drawn.
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            // A triangle seen edge-on covers nothing and would lead to a division by almost zero.
            if (std::abs(area) < 1e-9f)
                continue;
            // The box is cut to the buffer, so a mesh larger than its cell is cropped and does not
            // write outside.
            const int x0 = std::max(0, int(std::min({a.x, b.x, c.x}))),
                      x1 = std::min(cells - 1, int(std::max({a.x, b.x, c.x})) + 1);
            const int y0 = std::max(0, int(std::min({a.y, b.y, c.y}))),
                      y1 = std::min(cells - 1, int(std::max({a.y, b.y, c.y})) + 1);
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const Vector2 p{x + 0.5f, y + 0.5f};
                    // The weights of the three corners add up to 1, and a negative one means that
                    // the point lies outside. They also blend the uv, which is exact here because
                    // the projection has no perspective.
                    const float wa = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                    const float wb = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                    const float wc = 1 - wa - wb;
                    if (wa < 0 || wb < 0 || wc < 0)
                        continue;
                    const Vector2 uv = mesh.uv[i[0]] * wa + mesh.uv[i[1]] * wb + mesh.uv[i[2]] * wc;
                    // A uv of exactly 1 would give an index equal to the width, so it is held to
                    // the last texel.
                    const int tx = std::clamp(int(uv.x * texture.width), 0, texture.width - 1);
                    const int ty = std::clamp(int(uv.y * texture.height), 0, texture.height - 1);
                    float& here = cover[std::size_t(y) * cells + x];
                    const float alpha = texture.At(tx, ty).a / 255.0f * color.a / 255.0f;
                    // Layers cover each other in turn: two of 0.5 give 0.5 + 0.5 * 0.5 = 0.75. The
                    // order does not change the result, so no depth is kept and the far side shows
                    // through.
                    here = here + alpha * (1 - here);
                }
            }
        }
    }
    for (int y = 0; y < int(side); ++y) {
        for (int x = 0; x < int(side); ++x) {
            float sum = 0;
            // k runs through the 9 points of the pixel, k / 3 giving the row and k % 3 the column.
            for (int k = 0; k < SUPER * SUPER; ++k)
                sum += cover[std::size_t(y * SUPER + k / SUPER) * cells + x * SUPER + k % SUPER];
            const float alpha = sum / (SUPER * SUPER);
            Engine::Color32& pixel = sheet.At(int(corner.x) + x, int(corner.y) + y);
            // Light is added to what is there and stopped at 255, which would otherwise wrap round
            // in eight bits. The caller's sheet is black, so the mesh shows in its own color.
            pixel.r = std::uint8_t(std::min(255.0f, pixel.r + color.r * alpha));
            pixel.g = std::uint8_t(std::min(255.0f, pixel.g + color.g * alpha));
            pixel.b = std::uint8_t(std::min(255.0f, pixel.b + color.b * alpha));
        }
    }
}

/// Lays a picture over the sheet with its alpha, shrunk by `shrink` (pictures are drawn at twice their size).
void DrawPicture(Image& sheet, const Image& picture, Vector2 corner, int shrink) {
    for (int y = 0; y < picture.height / shrink; ++y) {
        for (int x = 0; x < picture.width / shrink; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < shrink * shrink; ++k) {
                const Engine::Color32 c = picture.At(x * shrink + k % shrink, y * shrink + k / shrink);
                // Colors are weighted by their alpha, so that what a transparent texel holds does
                // not tint the edges.
                const float w = c.a / 255.0f;
                r += c.r * w, g += c.g * w, b += c.b * w, a += w;
            }
            const float n = float(shrink * shrink);
            const int px = int(corner.x) + x, py = int(corner.y) + y;
            // Clips at the right and the top alone, so `corner` must not be negative.
            if (px >= sheet.width || py >= sheet.height)
                continue;
            Engine::Color32& pixel = sheet.At(px, py);
            // The sums already carry their alpha, so r / n is added as it is. One opaque white
            // texel in a block of four gives alpha 0.25 and 255 / 4 = 63 over black.
            const float alpha = a / n;
            pixel.r = std::uint8_t(std::min(255.0f, pixel.r * (1 - alpha) + r / n));
            pixel.g = std::uint8_t(std::min(255.0f, pixel.g * (1 - alpha) + g / n));
            pixel.b = std::uint8_t(std::min(255.0f, pixel.b * (1 - alpha) + b / n));
        }
    }
}

TEST(Props, ContactSheet) {
    constexpr int SIDE = 240, COLUMNS = 6;
    struct Shown {
        const char* name;
        const char* texture;
        Vector3 right, up;
        // The share of half a cell that a length of 1 takes up.
        float scale;
        Engine::Color32 color;
    };
    const Engine::Color32 white{240, 244, 250, 255}, accent{108, 190, 255, 255}, shade{120, 140, 170, 110};
    // Looks down on the xz plane at a slant, so that a flat ring shows as an ellipse about a third
    // as high as it is wide.
    const Vector3 tiltedRight = Vector3{1, 0, 0}, tiltedUp = Vector3{0, 0.94f, 0.34f};
    const std::vector<Shown> meshes = {
        {"Orbit", "Line", tiltedRight, tiltedUp, 0.9f, white},
        {"OrbitDashed", "Line", tiltedRight, tiltedUp, 0.9f, white},
        {"OrbitHalf", "Line", tiltedRight, tiltedUp, 0.9f, accent},
        {"OrbitSeason", "Line", tiltedRight, tiltedUp, 0.9f, accent},
        {"Equator", "Line", {1, 0, 0}, {0, 1, 0}, 0.8f, white},
        {"TropicOfCancer", "Line", {1, 0, 0}, {0, 1, 0}, 0.8f, accent},
        {"ArcticCircle", "Line", {1, 0, 0}, {0, 0.9f, 0.44f}, 0.8f, white},
        {"Meridian", "Line", {0, 0, 1}, {0, 1, 0}, 0.8f, accent},
        {"Ecliptic", "Line", tiltedRight, tiltedUp, 0.9f, white},
        {"ZodiacEast", "Band", tiltedRight, {0, 0.98f, 0.2f}, 0.9f, accent},
        {"Umbra", "Shade", {0, 0, 0.45f}, {0, 1, 0}, 0.9f, shade},
        {"Penumbra", "Shade", {0, 0, 0.45f}, {0, 1, 0}, 0.4f, shade},
        {"Axis", "Line", {1, 0, 0}, {0, 1, 0}, 0.6f, white},
        {"Ray", "Line", {1, 0, 0}, {0, 1, 0}, 1.6f, white},
        {"Rays", "Line", {1, 0, 0}, {0, 1, 0}, 0.9f, white},
        {"Grid", "Line", tiltedRight, tiltedUp, 0.9f, accent},
        {"GlobeCircles", "Line", {1, 0, 0}, {0, 0.94f, 0.34f}, 0.8f, accent},
        {"Tide", "Band", tiltedRight, tiltedUp, 0.8f, accent},
        {"Loop", "Line", tiltedRight, tiltedUp, 0.9f, accent},
    };
    const std::vector<const char*> pictures = {"Clock24",   "ClockHand", "Arrow", "ArrowShort", "ArrowBoth",
                                               "AxisAngle", "Cross",     "Tick",  "No",         "Dot",
                                               "Circle",    "Wave",      "Rock",  "RisingSea"};
    // Meshes and pictures share one numbering, meshes first. The 19 and 14 here make 33 cells, and
    // rounding up gives 6 rows of 6.
    const int count = int(meshes.size() + pictures.size()), rows = (count + COLUMNS - 1) / COLUMNS;
    Image sheet = Image::Filled(SIDE * COLUMNS, (SIDE + 24) * rows, {0, 0, 0, 255});
    for (int i = 0; i < count; ++i) {
        // Reversed so that the first cell is at the top, since y grows upwards. Each cell has a
        // strip of 24 below it for the caption.
        const Vector2 corner{float(i % COLUMNS * SIDE), float((rows - 1 - i / COLUMNS) * (SIDE + 24) + 24)};
        std::string name;
        if (i < int(meshes.size())) {
            const Shown& shown = meshes[i];
            name = shown.name;
            DrawMesh(sheet, BakedMesh(std::string("Props/") + shown.name),
                     BakedPicture(std::string("Textures/Props/") + shown.texture), shown.right.Normalized(),
                     shown.up.Normalized(), corner, SIDE, shown.scale, shown.color);
        } else {
            name = pictures[i - meshes.size()];
            const Image picture = BakedPicture("Textures/Props/" + name);
            // Rounds up so that the width fits the cell: 512 / 240 gives 2 and a remainder, hence
            // 3, and the 170 pixels left are centred with 35 on each side.
            const int shrink = std::max(1, picture.width / SIDE + (picture.width % SIDE != 0));
            const Vector2 offset{(SIDE - picture.width / shrink) / 2.0f, (SIDE - picture.height / shrink) / 2.0f};
            DrawPicture(sheet, picture, corner + offset, shrink);
        }
        // Each prop leaves its mark on its cell: a mesh or a picture baked empty or transparent would leave it black.
        int inked = 0;
        // A pixel counts when its three channels add up to more than 90 of 765. The caption is
        // written after the count, so its letters cannot stand in for a missing prop.
        for (int y = int(corner.y); y < int(corner.y) + SIDE; ++y)
            for (int x = int(corner.x); x < int(corner.x) + SIDE; ++x)
                inked += sheet.At(x, y).r + sheet.At(x, y).g + sheet.At(x, y).b > 90;
        EXPECT_GT(inked, 20) << name << " draws nothing";
        WriteCaption(sheet, int(corner.x) + SIDE / 2, int(corner.y) - 4, name);
    }
    EXPECT_FALSE(Engine::Files::WriteAtomically(Testing::ScreenshotPath("props"), sheet.EncodePng()));
}

TEST(Zodiac, ContactSheet) {
    constexpr int SIDE = 384, COLUMNS = 4;
    Image sheet = Image::Filled(SIDE * COLUMNS, (SIDE + 24) * 3, {0, 0, 0, 255});
    const Figures data;
    for (int i = 0; i < 12; ++i) {
        const Vector2 corner{float(i % COLUMNS * SIDE), float((2 - i / COLUMNS) * (SIDE + 24) + 24)};
        const Image picture = BakedPicture(fmt::format("Textures/Movies/Zodiac/pict{:02}", i + 1));
        // Twice the cell's side, so that shrinking by 2 fills the cell exactly.
        EXPECT_EQ(picture.width, 2 * SIDE);
        DrawPicture(sheet, picture, corner, 2);
        // Cuts off the 14 characters of MOVIE07_LABEL_ and leaves, for example, PISCES.
        WriteCaption(sheet, int(corner.x) + SIDE / 2, int(corner.y) - 4, data.figures[i].label.substr(14));
    }
    EXPECT_FALSE(Engine::Files::WriteAtomically(Testing::ScreenshotPath("zodiac"), sheet.EncodePng()));
}

} // namespace
} // namespace Bake
