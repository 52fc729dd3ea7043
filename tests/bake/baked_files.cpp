/*
 * Loads baked maps, pictures and meshes from the test data folder by short name, so that tests can
 * check the bake's real output. Each reader builds its path, reads the file and decodes it,
 * keeping nothing between calls. The body lists are globals built in the order written here, and
 * the caption writer draws into an image that the caller owns.
 */
#include "bake/baked_files.h"

#include "bake/framework/io.h"
#include "bake/imaging/dds.h"
#include "support/basics/test_paths.h"

#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_easy_font.h>

namespace Bake {

const std::vector<std::string> ROUND_BODIES = {
    "Sun",     "Mercury", "Venus",   "Earth",    "Moon",     "Mars",    "Jupiter",   "Saturn", "Uranus",
    "Neptune", "Io",      "Europa",  "Ganymede", "Callisto", "Mimas",   "Enceladus", "Tethys", "Dione",
    "Rhea",    "Titan",   "Iapetus", "Miranda",  "Ariel",    "Umbriel", "Titania",   "Oberon", "Triton",
    "Pluto",   "Charon",  "Ceres",   "Makemake", "Eris",     "Sedna"};
const std::vector<std::string> SHAPED_BODIES = {"Haumea",   "Phobos",       "Deimos",    "Hyperion",
                                                "Larissa",  "Proteus",      "Nereid",    "Eros",
                                                "Halebopp", "19P_Borrelly", "1P_Halley", "Ikeyazhang"};
const std::vector<std::string> SATELLITES = {"10967", "15354", "20580", "25544", "27386",
                                             "27424", "28773", "28931", "33504"};
// The first ten round bodies, Sun to Neptune, so reordering that list changes this one. It must
// stay below it, since it copies from it during start-up.
const std::vector<std::string> BODIES_WITH_SECTIONS(ROUND_BODIES.begin(), ROUND_BODIES.begin() + 10);

Raster<Rgb> BakedMap(const std::string& name, int maxSide) {
    return DecodeDds(ReadBytes(Testing::DataDir() / "streaming/DDSTextures" / (name + ".dds")), maxSide);
}

Engine::Image BakedPicture(const std::string& name) {
    const Path png = Testing::DataDir() / "resources" / (name + ".png");
    // The PNG wins where both exist; otherwise the JPEG's path is read, even if that is missing
    // too.
    return ReadImage(std::filesystem::exists(png) ? png : Path(png).replace_extension(".jpg"));
}

Engine::MeshData BakedMesh(const std::string& name) {
    return Engine::MeshData::Decode(ReadBytes(Testing::DataDir() / "resources/Models" / (name + ".mesh"))).value();
}

void WriteCaption(Engine::Image& sheet, int centre, int top, std::string text) {
    constexpr int ZOOM = 2;
    // Matches the 16-byte vertex that stb_easy_font writes: three floats and four colour bytes.
    struct Corner {
        float x, y, z;
        std::uint32_t color;
    };
    // Room for 512 quads of four corners; stb drops what does not fit.
    std::vector<Corner> corners(2048);
    const int left = centre - stb_easy_font_width(text.data()) * ZOOM / 2;
    const int quads =
        stb_easy_font_print(0, 0, text.data(), nullptr, corners.data(), int(corners.size() * sizeof(Corner)));
    for (int quad = 0; quad < quads; ++quad) {
        // Corners 0 and 2 are opposite, so they span the quad's rectangle.
        const Corner from = corners[4 * quad], to = corners[4 * quad + 2];
        for (int y = int(from.y * ZOOM); y < int(to.y * ZOOM); ++y)
            std::fill_n(&sheet.At(left + int(from.x * ZOOM), top - y), int((to.x - from.x) * ZOOM),
                        ToColor32(Grey(0.7f)));
    }
}

} // namespace Bake
