/// Maps, meshes, packs and the sky all stand the right way round.
#include "astronomy/astro_constants.h"
#include "bake/baked_files.h"
#include "bake/framework/io.h"
#include "bake/imaging/globe.h"
#include "engine/base/quaternion.h"
#include "engine/base/strings.h"
#include "loading/tiles/tile_pack_reader.h"
#include "support/basics/test_paths.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace Bake {
namespace {

using Engine::Quaternion;
using Placement = std::function<Vector2(Vector2)>;

// Goes through the same UvOf that TileError uses, so the geography checks and the tile checks rest
// on one layout of the map.
Rgb At(const Raster<Rgb>& map, float latitude, float longitude) {
    return map.Sample(UvOf(DirectionOf(latitude, longitude)));
}

/// What is left of a map without its broad shading and its trend with latitude, which would match however it is turned.
Raster<float> Features(const Raster<float>& map) {
    // Both maps shrink to 128 by 64, whatever size they came in, so that Correlation can pair them
    // texel by texel. Taking away the blurred copy removes the broad shading.
    Raster<float> features = map.Resized(128, 64), trend = features.Blurred(16);
    std::ranges::transform(features.values, trend.values, features.values.begin(), std::minus());
    // The trend is taken afresh from what the first subtraction left, with one entry of 64 for
    // each of the 64 rows. Bands along the latitudes would otherwise still agree after a shift in
    // longitude.
    trend = features;
    trend.SmearRows(std::vector(64, 64));
    std::ranges::transform(features.values, trend.values, features.values.begin(), std::minus());
    return features;
}

/// Between latitudes 54 south and north; both maps have a mean of zero.
float Correlation(const Raster<float>& map, const Raster<float>& reference, const Placement& place) {
    float product = 0, mapPower = 0, referencePower = 0;
    // Row 13 begins at 13 / 64 * 180 - 90 = -53.4 degrees and row 50 ends at 53.4. The range is
    // symmetric, so a map turned upside down is judged on the same rows.
    for (int y = 13; y < 51; ++y) {
        for (int x = 0; x < 128; ++x) {
            const float value = map.Sample(place({(x + 0.5f) / 128, (y + 0.5f) / 64}));
            product += value * reference.At(x, y);
            // Summed from the placed samples, so that each placement is scaled by the texels it
            // read.
            mapPower += value * value;
            referencePower += reference.At(x, y) * reference.At(x, y);
        }
    }
    return product / std::sqrt(mapPower * referencePower);
}

/// The reference map of a body, as grey levels.
Raster<float> ReferenceLevels(const std::string& body, int width) {
    const std::string file = body == "Venus"   ? "venus_surface"
                             : body == "Titan" ? "titan_surface"
                                               : Engine::Strings::ToLowerAscii(body);
    const Engine::Image picture = ReadImage(Testing::ReferenceDir() / "maps" / (file + ".jpg"));
    return ToRaster(picture).Transformed(Luminance).Resized(width, width / 2);
}

class ReferenceMap : public testing::TestWithParam<std::string> {};

TEST_P(ReferenceMap, MatchesTheBakedOneAsItStandsAndInNoOtherWay) {
    SKIP_WITHOUT_REFERENCE();
    const auto reference = Features(ReferenceLevels(GetParam(), 768));
    const auto map = Features(BakedMap("Main/" + GetParam() + "00", 256).Transformed(Luminance));

    // This score is the bar that the wrong placements must stay under. The floor of 0.5 keeps a
    // map that fits poorly in every position from passing.
    const float asItStands = Correlation(map, reference, [](Vector2 uv) { return uv; });
    EXPECT_GT(asItStands, 0.5f);
    // In order: mirrored east to west, mirrored north to south, both at once, shifted half round,
    // and shifted by 3 degrees each way. Three degrees are 3 / 360 * 128 = 1.07 columns, so a slip
    // of about one column already has to score lower.
    const Placement others[] = {
        [](Vector2 uv) {
            return Vector2{1 - uv.x, uv.y};
        },
        [](Vector2 uv) {
            return Vector2{uv.x, 1 - uv.y};
        },
        [](Vector2 uv) {
            return Vector2{1 - uv.x, 1 - uv.y};
        },
        [](Vector2 uv) {
            return Vector2{std::fmod(uv.x + 0.5f, 1.0f), uv.y};
        },
        [](Vector2 uv) {
            return Vector2{std::fmod(uv.x + 3 / 360.0f, 1.0f), uv.y};
        },
        [](Vector2 uv) {
            // The 3 degrees back are written as 357 forwards, since std::fmod keeps the sign of
            // its argument and uv.x - 3 / 360 would be negative near the left edge.
            return Vector2{std::fmod(uv.x + 357 / 360.0f, 1.0f), uv.y};
        },
    };
    // The loop variable has to be a reference: the message subtracts the array's start from its
    // address to give the index of the placement that fits too well.
    for (const Placement& other : others)
        EXPECT_LT(Correlation(map, reference, other), asItStands) << &other - others;
}

INSTANTIATE_TEST_SUITE_P(Orientation, ReferenceMap, testing::Values("Moon", "Mars", "Venus", "Mercury"),
                         [](const auto& test) { return test.param; });

/// How the two maps' departures from the mean of each latitude agree, weighted by the area of each cell, so that the
/// poles count no more than they should. Bands, polar caps and hoods, which follow latitude, do not count.
float AreaCorrelation(const Raster<float>& a, const Raster<float>& b) {
    double product = 0, powerA = 0, powerB = 0;
    for (int y = 0; y < a.height; ++y) {
        // The cosine of the latitude at the row's centre. With 16 rows, row 0 lies at -84.4
        // degrees and weighs 0.098, while row 8 lies at 5.6 degrees and weighs 0.995.
        const double weight = std::cos(((y + 0.5) / a.height - 0.5) * PI);
        double meanA = 0, meanB = 0;
        for (int x = 0; x < a.width; ++x) {
            meanA += a.At(x, y) / a.width;
            meanB += b.At(x, y) / a.width;
        }
        for (int x = 0; x < a.width; ++x) {
            const double da = a.At(x, y) - meanA, db = b.At(x, y) - meanB;
            product += weight * da * db;
            powerA += weight * da * da;
            powerB += weight * db * db;
        }
    }
    // A raster that does not vary along its rows would make this 0 / 0, a NaN, which fails the
    // caller's EXPECT_GT.
    return float(product / std::sqrt(powerA * powerB));
}

/// The bodies with a reference map. Those without marked provinces look alike in every direction, so only the
/// others are held to their reference; all are shown on the sheet.
const struct {
    const char* body;
    bool marked;
} REFERENCE_MAPS[] = {{"Mercury", true},    {"Venus", true},   {"Moon", true},   {"Mars", true},     {"Phobos", false},
                      {"Jupiter", false},   {"Io", true},      {"Europa", true}, {"Ganymede", true}, {"Callisto", true},
                      {"Enceladus", false}, {"Tethys", true},  {"Dione", true},  {"Rhea", true},     {"Titan", true},
                      {"Iapetus", true},    {"Triton", false}, {"Pluto", true},  {"Charon", false},  {"Ceres", false}};

TEST(Orientation, EveryMapShowsItsBodysBroadFeaturesWhereTheReferenceHasThem) {
    SKIP_WITHOUT_REFERENCE();
    // A cell is 16 of margin, 512 of baked map, 16 of gap, 512 of reference and 16 more: 1072
    // wide. Of the 40 spare rows, 32 lie below the maps for the caption.
    constexpr int COLUMNS = 2, SIDE = 512, CELL_WIDTH = 2 * SIDE + 48, CELL_HEIGHT = SIDE / 2 + 40;
    constexpr int ROWS = (std::size(REFERENCE_MAPS) + COLUMNS - 1) / COLUMNS;
    auto sheet = Engine::Image::Filled(COLUMNS * CELL_WIDTH, ROWS * CELL_HEIGHT);
    for (int i = 0; i < std::ssize(REFERENCE_MAPS); ++i) {
        const auto [body, marked] = REFERENCE_MAPS[i];
        const Raster<Rgb> map = BakedMap("Main/" + std::string(body) + "00", 2048).Resized(SIDE, SIDE / 2);
        const Raster<float> reference = ReferenceLevels(body, SIDE);
        // Rows of the image count upwards, so the row of cells is reversed to put the first body
        // at the top: with 10 rows, i = 0 gives 9 * 296 + 32 = 2696.
        const int left = i % COLUMNS * CELL_WIDTH + 16, bottom = (ROWS - 1 - i / COLUMNS) * CELL_HEIGHT + 32;
        for (int y = 0; y < SIDE / 2; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                sheet.At(left + x, bottom + y) = ToColor32(map.At(x, y));
                sheet.At(left + SIDE + 16 + x, bottom + y) = ToColor32(Grey(reference.At(x, y)));
            }
        }
        // Provinces of 10 degrees and more.
        const float broad = AreaCorrelation(map.Transformed(Luminance).Resized(32, 16), reference.Resized(32, 16));
        // The score compares cells of 360 / 32 = 11.25 degrees, so small features and slight
        // offsets hardly touch it.
        if (marked) {
            EXPECT_GT(broad, 0.3f) << body;
        }
        WriteCaption(sheet, left + SIDE + 8, bottom - 4, fmt::format("{}: baked and reference, {:.2f}", body, broad));
    }
    EXPECT_FALSE(Engine::Files::WriteAtomically(Testing::ScreenshotPath("maps"), sheet.EncodePng()));
}

TEST(Orientation, TheEarthsMapsAgreeWithItsGeography) {
    const Raster<Rgb> day = BakedMap("Main/Earth00", 256), night = BakedMap("Night/Earth00", 256);
    const Raster<Rgb> gloss = BakedMap("Gloss/Earth00", 256), bump = BakedMap("Bump/Earth00", 256);
    // This point and the next are opposite in both latitude and longitude, so a map turned upside
    // down by half a turn would swap bright desert and dark sea.
    EXPECT_GT(At(day, 23, 15).x, 0.6f) << "the Sahara";
    EXPECT_LT(At(day, -23, -15).x, 0.15f) << "the South Atlantic";
    EXPECT_LT(At(gloss, 23, 15).x, 0.1f);
    EXPECT_GT(At(gloss, -23, -15).x, 0.9f);
    EXPECT_GT(At(night, 51, 5).x, 0.3f) << "the Low Countries";
    EXPECT_LT(At(night, 23, 15).z + At(night, -80, 0).z, 0.05f) << "no tint on desert or ice";
    // In these maps a value below the middle, 0.5, means a slope to the south in y and to the west
    // in x.
    EXPECT_LT(At(bump, 27.8f, 85).y, 0.47f) << "the Himalaya's wall faces south";
    EXPECT_LT(At(bump, -22, -69.5f).x, 0.47f) << "the Andes' wall faces west";
}

TEST(Orientation, NoMapHasASeam) {
    for (const std::string& body : ROUND_BODIES) {
        const Raster<float> map = BakedMap("Main/" + body + "00", 256).Transformed(Luminance);
        // steps[x] sums, over the rows, the change from column x - 1 to column x. Wrapped turns
        // column -1 into the last one, so steps[0] is the step across the join. The small
        // allowance per row below keeps nearly flat maps from failing on rounding.
        std::vector<float> steps(map.width);
        for (int y = 0; y < map.height; ++y) {
            for (int x = 0; x < map.width; ++x)
                steps[x] += std::abs(map.At(x, y) - map.Wrapped(x - 1, y));
        }
        // Compression steps a little at the edge of every block of four texels, so compare with the next such edges.
        EXPECT_LE(steps[0], 1.6f * std::max(steps[4], steps[map.width - 4]) + 0.002f * map.height) << body;
    }
}

TEST(Orientation, SpheresWearTheirMapsWhereTheAtlasPutsItsLabels) {
    const Engine::MeshData mesh = BakedMesh("Planet4096");
    EXPECT_EQ(mesh.subMeshes.at(0).size(), 3 * 4096u);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        // Undoes the map's layout: u = 0.5 is longitude 0 and v = 0.5 the equator. For example, uv
        // (0.75, 0.5) is longitude 90 degrees and must sit at (0, 0, 1).
        const float lon = (mesh.uv[i].x - 0.5f) * 2 * PI, lat = (mesh.uv[i].y - 0.5f) * PI;
        const Vector3 label{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
        const Vector3 east{-std::sin(lon), 0, std::cos(lon)};
        ASSERT_LT(Vector3::Distance(mesh.vertices[i], label), 1e-5f);
        ASSERT_LT(Vector3::Distance(mesh.tangents[i].XYZ(), east), 1e-4f);
        // The cross product times w is the way v grows, which must be north. At (1, 0, 0) east is
        // (0, 0, 1) and the cross product (0, -1, 0), so w has to be negative. At the poles its y
        // is zero, hence the small slack.
        ASSERT_GT(Vector3::Cross(mesh.normals[i], east).y * mesh.tangents[i].w, -1e-6f);
    }
}

/// A tiled surface turns one face, which lies towards -Z, into each of the six.
const std::map<std::string, Quaternion> FACE_TURNS = {{"zm", {}},
                                                      {"xp", Quaternion::Euler(0, -90, 0)},
                                                      {"zp", Quaternion::Euler(0, 180, 0)},
                                                      {"xm", Quaternion::Euler(0, 90, 0)},
                                                      {"yp", Quaternion::Euler(90, 0, 0)},
                                                      {"ym", Quaternion::Euler(-90, 0, 0)}};

/// The mean difference in brightness between the tile (1, 0) of level 1 and the map.
float TileError(const Engine::Image& tile, Quaternion turn, const Raster<Rgb>& map) {
    float error = 0;
    for (int i = 0; i < 256; ++i) {
        // Takes 256 points on a 16 by 16 grid, from texel 8 to texel 248. Level 1 has two tiles a
        // side and texel 255 lies on the edge, so dividing by 510 spans half the unit face: x from
        // 0 to 0.5 and, for the lower tile, y from -0.5 to 0.
        const int x = i % 16 * 16 + 8, y = i / 16 * 16 + 8;
        // The outer texels lie on the tile's edges.
        const Vector3 place = turn * Vector3{x / 510.0f, y / 510.0f - 0.5f, -0.5f};
        error += std::abs(tile.At(x, y).g / 255.0f - map.Sample(UvOf(place)).y) / 256;
    }
    return error;
}

TEST(Orientation, PacksShowWhatThePlainTexturesShow) {
    const std::map<std::string, std::set<std::string>> wanted = {
        {"Earth", {"_MainTex", "_BumpTex", "_NightTex", "_WatermaskTex", "_CloudsTex"}},
        {"Venus", {"_MainTex", "_BumpTex", "_CloudsTex"}},
        {"Moon", {"_MainTex", "_BumpTex"}},
        {"Mars", {"_MainTex", "_BumpTex"}}};
    for (const auto& [body, wantedTypes] : wanted) {
        SCOPED_TRACE(body);
        Orvane::TilePackReader pack(Testing::DataDir() / "streaming/Packs" / body);
        ASSERT_EQ(std::set(pack.TextureTypes().begin(), pack.TextureTypes().end()), wantedTypes);

        const Raster<Rgb> map = BakedMap("Main/" + body + "00", 512);
        for (const auto& [face, turn] : FACE_TURNS) {
            const Engine::Image tile = pack.ReadTile(face, "_MainTex", 1, 1, 0);
            // The quarter turn is the right-hand factor, so it acts first, about the axis through
            // the untilted face: the point stays on the same face but lands in another quarter.
            // This catches a tile rotated in its own plane.
            EXPECT_LT(TileError(tile, turn, map), 0.8f * TileError(tile, turn * Quaternion::Euler(0, 0, 90), map))
                << face;
            // The comparison above is relative, so this bounds the error itself, at about 15 of
            // 255 levels.
            EXPECT_LT(TileError(tile, turn, map), 0.06f) << face;
        }
    }
}

/// The mean step in brightness between neighbouring columns `a` of `left` and `b` of `right`.
float ColumnStep(const Engine::Image& left, int a, const Engine::Image& right, int b) {
    float step = 0;
    for (int y = 0; y < left.height; ++y)
        step += std::abs(left.At(a, y).g - right.At(b, y).g) / 255.0f / float(left.height);
    return step;
}

/// Neighbouring tiles of the deepest level, across the middle of each face.
TEST(Orientation, TilesMeetWithoutASeam) {
    for (const std::string body : {"Earth", "Moon", "Mars", "Venus"}) {
        Orvane::TilePackReader pack(Testing::DataDir() / "streaming/Packs" / body);
        for (const std::string& type : pack.TextureTypes()) {
            for (const auto& [face, turn] : FACE_TURNS) {
                // At level 3 there are 8 tiles a side and last is 7: tiles 3 and 4 meet at the
                // middle, checked in rows 0, 3 and 7. The level must be at least 1, as level 0 has
                // no second tile to compare.
                const int level = pack.MaxLevel(), last = (1 << level) - 1;
                for (int y : {0, last / 2, last}) {
                    const Engine::Image left = pack.ReadTile(face, type, level, last / 2, y);
                    const Engine::Image right = pack.ReadTile(face, type, level, last / 2 + 1, y);
                    const int edge = left.width - 1;
                    // The usual step between columns next to the edge is the yardstick. Where the
                    // ground is flat it falls to nearly zero, and the fixed 0.006, about 1.5 of
                    // 255 levels, leaves room for noise.
                    const float inside = (ColumnStep(left, edge - 1, left, edge) + ColumnStep(right, 0, right, 1)) / 2;
                    // Both hold the texels on their common edge, which differ only by the JPEG's own noise: far less
                    // than the step from one column to the next.
                    EXPECT_LT(ColumnStep(left, edge, right, 0), 0.6f * inside + 0.006f)
                        << body << " " << type << " " << face << " row " << y;
                }
            }
        }
    }
}

/// The sky's brightness at a right ascension and declination in degrees, found the way the faces are drawn.
float SkyLevel(float rightAscension, float declination) {
    const Vector3 equatorial = DirectionOf(declination, rightAscension);
    // The equator and the ecliptic cross on the x axis, so a turn about it by the tilt between
    // them leads from one frame to the other.
    const Vector3 ecliptic = Quaternion::AngleAxis(23.4393f, Vector3::Right()) * equatorial;
    // Negating x and z is half a turn about the y axis, not a mirroring.
    const Vector3 direction{-ecliptic.x, ecliptic.y, -ecliptic.z};
    for (const auto& [face, turn] : FACE_TURNS) {
        const Engine::MeshData mesh = BakedMesh("Sky/" + face);
        // Stretches the direction until it meets the face's plane, one unit from the centre with
        // its normal pointing inwards, and measures from vertex 0. The edges are 2 long, so
        // dividing by 4 gives 0 to 1: the face's middle yields 1 * 2 / 4 = 0.5.
        const Vector3 offset = direction / -Vector3::Dot(direction, mesh.normals[0]) - mesh.vertices[0];
        const Vector2 uv = Vector2{Vector3::Dot(offset, mesh.vertices[1] - mesh.vertices[0]),
                                   Vector3::Dot(offset, mesh.vertices[2] - mesh.vertices[0])} /
                           4;
        // The sign test rejects the opposite face, which the same line also crosses, and a face
        // parallel to the direction, where the division gave no finite point. Keeping uv below 1
        // keeps the pixel indices inside the picture.
        if (Vector3::Dot(direction, mesh.normals[0]) < 0 && std::min(uv.x, uv.y) >= 0 && std::max(uv.x, uv.y) < 1) {
            const Engine::Image picture = BakedPicture("Textures/Sky/" + face);
            return picture.At(int(uv.x * picture.width), int(uv.y * picture.height)).g / 255.0f;
        }
    }
    // NaN fails both EXPECT_GT and EXPECT_LT, so a direction that no face catches cannot pass.
    return NAN;
}

TEST(Orientation, TheMilkyWayLiesWhereItDoesInTheSky) {
    EXPECT_GT(SkyLevel(271.8f, -29.5f), 0.3f) << "Sagittarius";
    EXPECT_GT(SkyLevel(298.5f, 34.5f), 0.15f) << "Cygnus";
    EXPECT_GT(SkyLevel(80.9f, -69.8f), 0.2f) << "the Large Magellanic Cloud";
    EXPECT_GT(SkyLevel(10.68f, 41.27f), 0.15f) << "the Andromeda Galaxy";
    // The dark bound matters as much as the bright ones: a sky that is too bright all over would
    // meet those.
    EXPECT_LT(SkyLevel(192.9f, 27.1f), 0.02f) << "the galactic pole";
}

TEST(Orientation, TheGalaxysDiscLiesInItsPlaneAtItsTrueSize) {
    const Quaternion turn = Orvane::Astronomy::AstroConstants::GalaxyRotation() * Quaternion::Euler(-90, 100, 0);
    const Vector3 pole{0.8677f, 0.4971f, 0.0003f};
    const Vector3 corner = turn * Vector3::Scale(BakedMesh("Galaxy").vertices[0], {1.5e-4f, 1.4e-4f, 1.5e-4f});
    constexpr float LIGHT_YEARS_PER_UNIT = 6.734f;
    EXPECT_NEAR(Vector3::Angle(corner, pole), 90, 0.1f);
    // The corner of a square centred on the origin is sqrt(2) times as far out as the middle of a
    // side, so it is half the side that must be 60000 light years.
    EXPECT_NEAR(corner.Magnitude() * LIGHT_YEARS_PER_UNIT / std::sqrt(2.0f), 60000, 100);
}

} // namespace
} // namespace Bake
