#include "bake/baked_files.h"

#include "bake/framework/io.h"
#include "bake/imaging/dds.h"
#include "support/basics/test_paths.h"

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
const std::vector<std::string> BODIES_WITH_SECTIONS(ROUND_BODIES.begin(), ROUND_BODIES.begin() + 10);

Raster<Rgb> BakedMap(const std::string& name, int maxSide) {
    return DecodeDds(ReadBytes(Testing::DataDir() / "streaming/DDSTextures" / (name + ".dds")), maxSide);
}

Engine::Image BakedPicture(const std::string& name) {
    const Path png = Testing::DataDir() / "resources" / (name + ".png");
    return ReadImage(std::filesystem::exists(png) ? png : Path(png).replace_extension(".jpg"));
}

Engine::MeshData BakedMesh(const std::string& name) {
    return Engine::MeshData::Decode(ReadBytes(Testing::DataDir() / "resources/Models" / (name + ".mesh"))).value();
}

} // namespace Bake
