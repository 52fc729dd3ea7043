/// Everything that the bodies and the effects ask for by name is there, and in its format.
#include "bake/baked_files.h"
#include "bake/framework/io.h"
#include "loading/textures/raw_reader.h"
#include "support/basics/test_paths.h"

#include <array>
#include <bit>
#include <fstream>
#include <gtest/gtest.h>

namespace Bake {
namespace {

using Names = std::vector<std::string>;

/// Adds every combination of a stem and an ending to `names`.
void Add(Names& names, const std::string& prefix, const Names& stems, const Names& endings = {""}) {
    // The default is one empty ending, not an empty list, which would add nothing. "Main/",
    // "Earth" and "00" give "Main/Earth00".
    for (const std::string& stem : stems) {
        for (const std::string& ending : endings)
            names.push_back(prefix + stem + ending);
    }
}

const Names CUBE_SIDES = {"xp", "xm", "yp", "ym", "zp", "zm"};

TEST(Inventory, EveryBodyHasTheTexturesThatItsShaderUses) {
    // The tests walk these same lists, so a body dropped from one would go unnoticed without this
    // count.
    ASSERT_EQ(ROUND_BODIES.size() + SHAPED_BODIES.size() + SATELLITES.size(), 54u);
    Names names;
    Add(names, "Main/", ROUND_BODIES, {"00"});
    Add(names, "Main/", SHAPED_BODIES, {"00"});
    Add(names, "Main/sat", SATELLITES, {"00"});
    Add(names, "Bump/", {"Earth", "Moon", "Mars", "Venus", "Halebopp", "19P_Borrelly", "1P_Halley", "Ikeyazhang"},
        {"00"});
    // These stems carry their own folders, so the prefix is empty.
    Add(names, "", {"Main/SunA", "Clouds/Venus", "Gloss/Earth", "Clouds/Earth", "Night/Earth"}, {"00"});
    // A DDS file starts with a magic number of 4 bytes and a header of 124.
    constexpr std::streamoff HEADER_BYTES = 128;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Read as the app's texture cache reads them: any level that a body's size on screen may ask for.
        std::ifstream file(Testing::DataDir() / "streaming/DDSTextures" / (name + ".dds"), std::ios::binary);
        Orvane::DDSImage reader;
        ASSERT_NO_THROW(reader.Parse(file));
        EXPECT_EQ(reader.TexFormat(), Engine::TextureFormat::DXT1);
        const int side = reader.Width();
        EXPECT_TRUE(side >= 256 && side <= 2048 && std::has_single_bit(unsigned(side))) << side;
        // Levels are asked for by their size, from the full side down to a single pixel: a side of
        // 256 has nine of them. The stream goes back to the end of the header before each read.
        for (int level = side; level >= 1; level /= 2) {
            file.seekg(HEADER_BYTES);
            const Engine::TextureData data = reader.ReadDataLevel(file, level);
            ASSERT_TRUE(data.IsValid() && data.width == level && data.height == level) << level;
        }
        // The smallest level is the last in the file, so nothing may follow it. The peek leaves
        // the end-of-file flag set, which the next seekg clears.
        EXPECT_EQ(file.peek(), std::char_traits<char>::eof()) << "bytes after the last level";

        file.seekg(HEADER_BYTES);
        // A side is at least 256, so there is a level of 64, which is quick to decompress and
        // still shows whether the picture varies. It yields 4096 luminances, where the limit below
        // is a spread of about 4 steps in 255.
        Engine::TextureData small = reader.ReadDataLevel(file, 64);
        small.Decompress();
        ASSERT_EQ(small.format, Engine::TextureFormat::RGBA32);
        std::vector<float> levels;
        for (std::size_t i = 0; i + 3 < small.bytes.size(); i += 4)
            levels.push_back(Luminance(Rgb(small.bytes[i], small.bytes[i + 1], small.bytes[i + 2]) / 255));
        const auto [darkest, brightest] = std::ranges::minmax(levels);
        EXPECT_GT(brightest - darkest, 0.015f) << "the texture is blank";
    }
}

TEST(Inventory, EveryMeshIsThereAndFacesTheWayOfItsNormals) {
    Names names = {"Halo", "Glow", "Galaxy", "SaturnRings", "UranusRings", "Sections/Sector"};
    Add(names, "Planet", {"360", "728", "1224", "2400", "4096"});
    Add(names, "", SHAPED_BODIES, {"Lo", "Hi"});
    Add(names, "sat", SATELLITES, {"Lo", "Hi"});
    Add(names, "Sections/", BODIES_WITH_SECTIONS);
    Add(names, "Sky/", CUBE_SIDES);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Engine::MeshData mesh = BakedMesh(name);
        const std::vector<std::uint32_t>& indices = mesh.subMeshes.at(0);
        EXPECT_FALSE(indices.empty() || mesh.uv.empty());
        // Three indices make a triangle.
        EXPECT_LE(indices.size() / 3, 10000u) << "too much for software rendering";
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            const Vector3 a = mesh.vertices[indices[i]], b = mesh.vertices[indices[i + 1]],
                          c = mesh.vertices[indices[i + 2]];
            // The sum is not normalised, since only the sign of the product counts.
            const Vector3 normal =
                mesh.normals[indices[i]] + mesh.normals[indices[i + 1]] + mesh.normals[indices[i + 2]];
            // The order of the corners gives the side that the triangle faces, which must lie
            // within 90 degrees of its normals. A triangle without area has a zero cross product
            // and fails as well.
            ASSERT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), normal), 0);
        }
    }
}

TEST(Inventory, NoShapeReachesTheCameraAtItsClosest) {
    constexpr float CLOSEST_DISTANCE = 1.8f;
    for (const std::string& body : SHAPED_BODIES) {
        // The finest mesh is measured from the origin. Comparing squares finds the farthest
        // vertex, and only that one needs a root.
        const std::vector<Vector3> vertices = BakedMesh(body + "Hi").vertices;
        EXPECT_LT(std::ranges::max(vertices, {}, &Vector3::SqrMagnitude).Magnitude(), CLOSEST_DISTANCE) << body;
    }
}

TEST(Inventory, ShapesHaveTheirPublishedProportions) {
    // Extents in kilometres, longest first; and the radius that the body is drawn with, where it is true to size.
    const struct {
        const char* body;
        Vector3 extents;
        // Kilometres to one unit of the mesh; 0 leaves out the check of the size.
        float radius;
    } shapes[] = {{"Phobos", {26.8f, 22.4f, 18.4f}, 11.1f}, {"Deimos", {15, 12.2f, 10.4f}, 6.2f},
                  {"Hyperion", {360, 266, 205}, 135},       {"Larissa", {216, 204, 168}, 0},
                  {"Proteus", {436, 416, 402}, 0},          {"Haumea", {2100, 1680, 1070}, 760},
                  {"Eros", {34.4f, 11.2f, 11.2f}, 16.3f},   {"1P_Halley", {15, 8, 8}, 5.5f},
                  {"19P_Borrelly", {8, 3.2f, 3.2f}, 0}};
    for (const auto& [body, published, radius] : shapes) {
        const std::vector<Vector3> vertices = BakedMesh(std::string(body) + "Hi").vertices;
        // The box starts at a vertex and not at zero, so that it is right even for a mesh that
        // does not surround the origin.
        Vector3 low = vertices.front(), high = low;
        for (const Vector3& vertex : vertices) {
            low = Vector3::Min(low, vertex);
            high = Vector3::Max(high, vertex);
        }
        std::array<float, 3> extents{high.x - low.x, high.y - low.y, high.z - low.z};
        // The mesh may lie along any axis, so its extents are sorted like the published ones. For
        // Phobos the second ratio is 22.4 / 26.8 = 0.836, and anything from about 0.74 to 0.94
        // passes.
        std::ranges::sort(extents, std::greater());
        EXPECT_NEAR(extents[1] / extents[0], published.y / published.x, 0.12f * published.y / published.x) << body;
        EXPECT_NEAR(extents[2] / extents[0], published.z / published.x, 0.12f * published.z / published.x) << body;
        // With a radius of 11.1 km, Phobos must be about 2.41 units long; 23.6 to 30.0 km passes.
        if (radius > 0) {
            EXPECT_NEAR(extents[0] * radius, published.x, 0.12f * published.x) << body;
        }
    }
}

TEST(Inventory, EveryPictureIsThere) {
    Names names;
    Add(names, "RingsTextures/", {"SaturnRings", "UranusRings", "Shadow"}, {"0", "1", "2", "3", "4"});
    Add(names, "Textures/", {"StarsPoint", "GalaxyPoint", "GalaxyFogPoint", "AsteroidPoint"}, {"", "3d"});
    Add(names, "Textures/",
        {"PlanetMarker", "SatelliteMarker", "Halo", "SunGlow1", "SunGlow2", "Flares", "Protuberance1", "Protuberance2",
         "ProminenceArch", "CometComa", "CometTail", "Galaxy"});
    Add(names, "Textures/Sky/", CUBE_SIDES);
    Add(names, "Textures/Sections/", BODIES_WITH_SECTIONS);
    Add(names, "PlanetTextures/Detail/sun", {"00", "01"});
    Add(names, "InterfaceTextures/skyloom", {"0", "1", "2"}, {"l", "p"});
    Add(names, "InterfaceTextures/", {"Sunrise", "Logo"});

    // The search list's icons, in the folder of each body's group.
    Names icons = {"Planets/Plutosmall", "Planets/cometssmall", "Planets/dwarfssmall", "Stars/Star"};
    const Names loners = {"Ceres", "Makemake", "Haumea",       "Sedna",     "Eris",
                          "Eros",  "Halebopp", "19P_Borrelly", "1P_Halley", "Ikeyazhang"};
    for (const Names* group : {&ROUND_BODIES, &SHAPED_BODIES}) {
        for (const std::string& body : *group) {
            // The lists have no group of their own for planets: a planet is a body with sections,
            // except the Moon. That is asked first, then the loners, and whatever is left counts
            // as a moon.
            const bool planet =
                body != "Moon" && std::ranges::find(BODIES_WITH_SECTIONS, body) != BODIES_WITH_SECTIONS.end();
            const bool loner = std::ranges::find(loners, body) != loners.end();
            // Pluto's icon is in the list above already, under "Planets/".
            if (body != "Pluto")
                icons.push_back((planet ? "Planets/" : loner ? "Dwarfs&Comets/" : "Moons/") + body + "small");
        }
    }
    Add(icons, "Satellites/", SATELLITES);
    // The icons are copied here, so the list must be complete by now. Each one is there at single
    // and at double size.
    Add(names, "Textures/Interface/Search/", icons, {"", "@2x"});
    // Each guided movie's, in the catalogue and the search list.
    Names movies;
    for (int number = 1; number <= 8; ++number)
        movies.push_back("Movie0" + std::to_string(number));
    Add(names, "Textures/Interface/Movies/", movies, {"", "@2x"});
    for (const std::string& name : names)
        EXPECT_NO_THROW(BakedPicture(name)) << name;
}

TEST(Inventory, EveryBodyShowsOnTheContactSheet) {
    constexpr int COLUMNS = 8, SIDE = 256, CELL_WIDTH = SIDE + 16, CELL_HEIGHT = SIDE + 40;
    Names names = ROUND_BODIES;
    Add(names, "", SHAPED_BODIES);
    Add(names, "", SATELLITES);
    Add(names, "", BODIES_WITH_SECTIONS, {"Inside"});

    // Rounded up, so that a last row that is not full gets its place: 57 names take 8 rows.
    const int rows = (int(names.size()) + COLUMNS - 1) / COLUMNS;
    auto sheet = Engine::Image::Filled(COLUMNS * CELL_WIDTH, rows * CELL_HEIGHT);
    for (int i = 0; i < std::ssize(names); ++i) {
        const Engine::Image portrait = BakedPicture("Textures/Portraits/" + names[i]);
        // The first row has the highest y. A cell leaves 8 pixels at the left, the right and the
        // top, and 32 below for the caption.
        const int left = i % COLUMNS * CELL_WIDTH + 8, bottom = (rows - 1 - i / COLUMNS) * CELL_HEIGHT + 32;
        int lit = 0;
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                const Engine::Color32 c = portrait.At(x, y);
                // Lays the portrait over black: a channel of 100 at an alpha of 128 becomes 50.
                const auto onBlack = [c](int channel) { return std::uint8_t(channel * c.a / 255); };
                sheet.At(left + x, bottom + y) = {onBlack(c.r), onBlack(c.g), onBlack(c.b)};
                lit += onBlack(c.g) > 30;
            }
        }
        // More than a twentieth of the portrait, 3276 of its 65536 pixels, must be brighter than a
        // dark grey, judged by green alone.
        EXPECT_GT(lit, SIDE * SIDE / 20) << names[i];
        WriteCaption(sheet, left + SIDE / 2, bottom - 4, names[i]);
    }
    EXPECT_FALSE(Engine::Files::WriteAtomically(Testing::ScreenshotPath("bodies"), sheet.EncodePng()));
}

} // namespace
} // namespace Bake
