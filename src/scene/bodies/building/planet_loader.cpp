/*
 * Turns two constant tables, of natural bodies and of satellites, into bodies of the scene. A
 * natural row passes through Describe, which fills a description and lets AddPeculiarities
 * override parts of it, and then through Planet::CreatePlanet with the template that its shape
 * names. LoadPlanets takes the rows in order, finding each parent among the bodies already made,
 * and hangs the satellites on Earth at the end. LoadPlanet and DescribeBody use the same rows for
 * one body, and DescribeStar makes the same kind of description from a star's data.
 */
#include "scene/bodies/building/planet_loader.h"

#include "astronomy/bodies/catalogue.h"
#include "astronomy/bodies/satellites/artificial_satellite_object_math.h"
#include "astronomy/bodies/simple_body_maths.h"
#include "astronomy/time/astro_date.h"
#include "core/device/features_availability.h"
#include "engine/scene/scene.h"
#include "scene/bodies/building/star_info.h"
#include "scene/bodies/building/star_surface.h"
#include "scene/bodies/orbits/satellite_elements.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Engine;
using namespace Orvane::Astronomy;

namespace Orvane::Skyloom::PlanetLoader {
namespace {

// The shape shared by the plain globes. What tells them apart is the texture, which is named after
// the body.
constexpr std::string_view BASE = "BasePlanet";
// In Earth radii, and equal to the Sun's radius in the table. Stars are sized by it, so the two
// must change together.
constexpr float SUN_RADIUS = 109;

// Converts to Earth radii, the unit of the radius column, where Earth is 1. Pluto's 1188.3 km
// become about 0.186.
constexpr float Km(float kilometres) {
    return float(kilometres / AstroConstants::EARTH_RADIUS_KM);
}

/// The members are those of BodyDescription; the template is "_Planets/" and `shape`.
struct NaturalBody {
    // The name is also the key for the body's maths and the base name of its texture, so it cannot
    // be changed here alone. The parent is another row's name, empty for the Sun. A shape that
    // starts with "Comet" is what makes a row a comet.
    std::string_view name, parent, shape;
    BodyKind kind;
    float radius;
    // Red, green and blue from the high byte to the low one, as FromRgb reads them. The
    // atmosphere's first colour comes from it as well.
    int rgb;
    float multRadius, multOrbit, maxJDPerSecond, baseGlobalMultiplier;
};

constexpr BodyKind NATURAL = BodyKind::Natural;
constexpr BodyKind DWARF = BodyKind::DwarfOrAsteroid;

// A parent comes before its children, and a barycentre's first child is the main body of the pair. A dwarf planet or
// an asteroid is `DWARF`.
// clang-format off
constexpr NaturalBody NATURAL_BODIES[] = {
    {"Sun",          "",        "Sun",             NATURAL, 109,         0xFFFF00, 1,    1,             5000,  1},
    {"Earth",        "Sun",     BASE,              NATURAL, 1,           0x1686EA, 40,   0.02f,         300,   2.5f},
    {"Moon",         "Earth",   BASE,              NATURAL, 0.273f,      0x7A7A7A, 40,   2,             20,    1},
    {"Saturn",       "Sun",     "Saturn",          NATURAL, 9.4492f,     0xDEA578, 10,   0.0067f,       300,   2.7f},
    {"Hyperion",     "Saturn",  "Hyperion",        NATURAL, Km(135),     0x8C6F54, 300,  3.5f,          15,    1},
    {"Iapetus",      "Saturn",  BASE,              NATURAL, Km(735.6f),  0x97938F, 300,  1.7f,          40,    1},
    {"Titan",        "Saturn",  BASE,              NATURAL, 0.404f,      0x86653C, 100,  3.5f,          10,    1},
    {"Rhea",         "Saturn",  BASE,              NATURAL, Km(764.3f),  0x7C7C7C, 300,  7,             3,     1},
    {"Dione",        "Saturn",  BASE,              NATURAL, Km(561.7f),  0x9B9B9B, 300,  8,             1,     1},
    {"Tethys",       "Saturn",  BASE,              NATURAL, Km(533),     0x696868, 300,  8,             1,     1},
    {"Enceladus",    "Saturn",  BASE,              NATURAL, Km(252.1f),  0xAFAFAF, 300,  8,             0.5f,  1},
    {"Mimas",        "Saturn",  BASE,              NATURAL, Km(198.3f),  0x6F6F6F, 300,  8,             0.5f,  1},
    {"Mars",         "Sun",     BASE,              NATURAL, 0.533f,      0x8F6058, 40,   0.017f,        300,   1.3f},
    {"Phobos",       "Mars",    "Phobos",          NATURAL, Km(11.1f),   0x555555, 2000, 25,            0.25f, 1},
    {"Deimos",       "Mars",    "Deimos",          NATURAL, Km(6.2f),    0xB29774, 4000, 15,            1,     1},
    {"Neptune",      "Sun",     BASE,              NATURAL, 3.883f,      0x3573D6, 10,   0.0044f,       2000,  1},
    {"Venus",        "Sun",     BASE,              NATURAL, 0.9499f,     0xAC6E3E, 40,   0.018181818f,  220,   1},
    {"Uranus",       "Sun",     "Uranus",          NATURAL, 4.007f,      0x7DA2AA, 10,   0.0042f,       2000,  1.7f},
    {"Oberon",       "Uranus",  BASE,              NATURAL, Km(761.4f),  0x76655C, 60,   3.5f,          12,    1},
    {"Titania",      "Uranus",  BASE,              NATURAL, Km(788.4f),  0x8E796D, 60,   3.66f,         8,     1},
    {"Umbriel",      "Uranus",  BASE,              NATURAL, Km(584.7f),  0x75706F, 60,   4.65f,         3,     1},
    {"Ariel",        "Uranus",  BASE,              NATURAL, Km(578.9f),  0x635146, 60,   5,             2,     1},
    {"Miranda",      "Uranus",  BASE,              NATURAL, Km(235.8f),  0xC2AEA9, 60,   5.5f,          1,     1},
    {"Jupiter",      "Sun",     BASE,              NATURAL, 11.209f,     0x767468, 10,   0.009f,        300,   2.7f},
    {"Callisto",     "Jupiter", BASE,              NATURAL, Km(2410.3f), 0x6F5F4C, 40,   1,             15,    1},
    {"Ganymede",     "Jupiter", BASE,              NATURAL, Km(2631.2f), 0x74675C, 40,   1.5f,          6,     1},
    {"Europa",       "Jupiter", BASE,              NATURAL, Km(1560.8f), 0xB8AE98, 40,   2,             3,     1},
    {"Io",           "Jupiter", BASE,              NATURAL, Km(1821.6f), 0xAD9B55, 40,   2.5f,          1,     1},
    {"Mercury",      "Sun",     BASE,              NATURAL, 0.3829f,     0xA08E56, 40,   0.02f,         50,    1},
    {"Pluto_b",      "Sun",     "Fake",            NATURAL, 0.000001f,   0x97A1A8, 1,    0.0045714285f, 3000,  1},
    {"Pluto",        "Pluto_b", BASE,              NATURAL, Km(1188.3f), 0x97A1A8, 8,    1,             3,     1},
    {"Charon",       "Pluto_b", BASE,              NATURAL, 0.095f,      0x97A1A8, 3,    3,             3,     1},
    {"Triton",       "Neptune", BASE,              NATURAL, Km(1353.4f), 0xB8AE98, 50,   3,             3,     1},
    {"Larissa",      "Neptune", "Larissa",         NATURAL, Km(97),      0xB8AE98, 50,   6,             0.5f,  1},
    {"Proteus",      "Neptune", "Proteus",         NATURAL, Km(210),     0xB8AE98, 50,   6,             1,     1},
    {"Nereid",       "Neptune", "Nereid",          NATURAL, Km(175),     0xB8AE98, 50,   1,             3,     1},
    {"Ceres",        "Sun",     BASE,              DWARF,   Km(469.7f),  0x969991, 40,   0.013f,        300,   1},
    {"Makemake",     "Sun",     BASE,              DWARF,   Km(715),     0x7E5E52, 40,   0.0045714285f, 300,   1},
    {"Haumea",       "Sun",     "Haumea",          DWARF,   Km(760),     0xF0F0F0, 40,   0.0045714285f, 300,   1},
    {"Sedna",        "Sun",     BASE,              DWARF,   Km(500),     0x957046, 40,   0.0045714285f, 300,   1},
    {"Eris",         "Sun",     BASE,              DWARF,   Km(1163),    0xD3D2DC, 40,   0.0045714285f, 300,   1},
    {"Eros",         "Sun",     "Eros",            DWARF,   Km(16.3f),   0x5F3C19, 40,   0.019f,        300,   1},
    {"Halebopp",     "Sun",     "CometHalebopp",   NATURAL, Km(30),      0x8C8CA0, 40,   0.009142857f,  300,   1},
    {"19P_Borrelly", "Sun",     "CometBorrelly",   NATURAL, Km(2.5f),    0x8C8CA0, 40,   0.0135f,       300,   1},
    {"1P_Halley",    "Sun",     "CometHalley",     NATURAL, Km(5.5f),    0x8C8CA0, 40,   0.0088f,       300,   1},
    {"Ikeyazhang",   "Sun",     "CometIkeyazhang", NATURAL, Km(1),       0x8C8CA0, 40,   0.010057144f,  300,   1},
};
// clang-format on

/// Years, months and days; a satellite still in orbit has no re-entry.
struct Day {
    int year, month, day;
};

// The number does several jobs: it names the body, picks the template and, through OrbitKey, gives
// the key for both the orbit and the texture. Radii are in Earth radii, as for the natural bodies.
struct Satellite {
    std::string_view number;
    float radius, minCameraDistance;
    Day launched;
    std::optional<Day> reentered;
};

// clang-format off
constexpr Satellite SATELLITES[] = {
    {"10967", Km(3),    4,    {1978, 6, 27}, {}},                // Seasat
    {"15354", Km(3),    5,    {1984, 10, 5}, Day{2023, 1, 8}},   // ERBS
    {"20580", Km(3),    3,    {1990, 4, 24}, {}},                // Hubble
    {"25544", Km(30),   1.5f, {1998, 11, 20}, {}},               // the station's first module
    {"27386", Km(3),    6,    {2002, 3, 1}, {}},                 // Envisat
    {"27424", Km(3),    5,    {2002, 5, 4}, {}},                 // Aqua
    {"28773", Km(3),    5,    {2005, 7, 10}, Day{2025, 1, 5}},   // Suzaku
    {"28931", Km(6.2f), 8,    {2006, 1, 24}, {}},                // ALOS
    {"33504", Km(3),    5,    {2009, 1, 30}, {}},                // Koronas-Foton
};
// clang-format on

double ToJD(Day day) {
    return Astronomy::AstroDate(day.year, day.month, day.day).ToJD();
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

// Splits 0xDEA578 into 222, 165 and 120. Red is shifted but not masked, so a value has to fit in
// 24 bits.
Color FromRgb(int rgb) {
    return Color::FromBytes(rgb >> 16, rgb >> 8 & 255, rgb & 255);
}

/// A cool star boils and has spots; a hot one is smooth.
SurfaceLook StarLook(float kelvin) {
    // The device decides the shader, and the temperature decides the texture and both colours. The
    // anaglyph view takes the simpler shader on every device.
    return {.shader = FeaturesAvailability::UseHighPerformanceStars() ? "Surface/Stars" : "Surface/StarsLo",
            .textureBaseName = StarSurface::HasSpots(kelvin) ? "Sun" : "StarSmooth",
            .anaglyphShader = "Surface/StarsLo",
            .color = StarSurface::ColorOf(kelvin),
            .backColor = StarSurface::LimbColorOf(kelvin)};
}

/// What sets a few bodies apart from the rest.
void AddPeculiarities(BodyDescription& body, bool isComet) {
    // Expects the description as Describe has filled it, since it changes only what differs. The
    // Sun is the exception: its whole look is replaced, so the colour and texture name from its
    // row are lost, except that the atmosphere is set anew below.
    const std::string& name = body.name;
    SurfaceLook& look = body.look;
    if (name == "Sun") {
        // Coloured as every other star of its type, whatever the colours of its photographed map.
        look = StarLook(StarSurface::SUN_KELVIN);
        // Copied before the branch below can change the name to "SunA", so the anaglyph view keeps
        // the texture that all stars of this temperature share.
        look.anaglyphTextureBaseName = look.textureBaseName;
        if (FeaturesAvailability::UseHighPerformanceStars()) {
            look.shader = "Surface/Sun";
            look.textureBaseName = "SunA";
        }
        body.atmosphereColor = Color::FromBytes(255, 230, 46);
    } else if (name == "Earth") {
        // Set first because the main shader falls back on it where the gloss shader is not used.
        look.anaglyphShader = "Surface/PlanetCloudsNight";
        look.shader =
            FeaturesAvailability::UseEarthGlossShader() ? "Surface/PlanetBumpCloudsNightGloss" : look.anaglyphShader;
    } else if (name == "Venus") {
        look.shader = "Surface/PlanetBumpClouds";
        look.cloudsColor = Color::FromBytes(50, 40, 30);
        body.cloudsRotationSpeedFactor = 1.5f;
    } else if (isComet || IsOneOf(name, {"Moon", "Mars"})) {
        // Comets are known by their shape, not by name, so a new comet row gets this shader
        // without a change here.
        look.shader = "Surface/PlanetBump";
    }
    // Runs for all natural bodies, after the looks are settled. Comets, Nereid and Sedna, which
    // move on very elongated orbits, are the ones without the flag.
    body.simpleOrbit = !isComet && !IsOneOf(name, {"Nereid", "Sedna"});
    // The other natural bodies keep the default distance of BodyDescription.
    if (isComet || IsOneOf(name, {"Larissa", "Nereid"}))
        body.minCameraDistance = 5;
}

BodyDescription Describe(const NaturalBody& row) {
    // Designated initialisers must follow the order in which BodyDescription declares its members,
    // so a new one has to go in at its own place. The atmosphere is the body's colour at half
    // brightness, made opaque again: the Moon's 122 in each channel becomes 61.
    BodyDescription body{.name = std::string(row.name),
                         .kind = row.kind,
                         .math = FindBodyMath(row.name),
                         .radius = row.radius,
                         .look = {.textureBaseName = std::string(row.name), .color = FromRgb(row.rgb)},
                         .atmosphereColor = (FromRgb(row.rgb) * 0.5f).WithAlpha(1),
                         .multRadius = row.multRadius,
                         .multOrbit = row.multOrbit,
                         .baseGlobalMultiplier = row.baseGlobalMultiplier,
                         .maxJDPerSecond = row.maxJDPerSecond};
    // Comes last, because it overrides values set above, such as the shader and the Sun's colours.
    AddPeculiarities(body, row.shape.starts_with("Comet"));
    return body;
}

// Needs Earth to be built already. A satellite that has not come down gets an infinite end of
// service, so a comparison with any later date still finds it in service.
void LoadSatellites(Planet& earth, IBodyContext& context) {
    const TleOrbits::OrbitMap orbits = SatelliteElements::GetDefaultOrbits();
    for (const Satellite& row : SATELLITES) {
        // The same key finds the orbit and names the texture, so both must follow the form that
        // OrbitKey gives.
        const std::string key = TleOrbits::OrbitKey(row.number);
        const auto orbit = orbits.find(key);
        // A missing orbit is no error: the loop goes on with the next row, and no body carries
        // this number.
        if (orbit == orbits.end())
            continue;
        // The satellite's object goes beside Earth's, under the same container, and Earth is its
        // parent only as a body. The natural moons are placed in the same way.
        const Planet& body = Planet::CreatePlanet(
            GetSatelliteObject(row.number, FeaturesAvailability::UseDetailedSatellitesModels()),
            *earth.Object().Parent(), &earth,
            {.name = std::string(row.number),
             .kind = BodyKind::ArtificialSatellite,
             .math = std::make_shared<ArtificialSatelliteObjectMath>(orbit->second),
             .radius = row.radius,
             .look = {.shader = "Surface/SolidNoLit", .textureBaseName = key, .color = FromRgb(0x73B8F5)},
             .multRadius = 40,
             .multOrbit = 40,
             .maxJDPerSecond = 0.005f,
             .minCameraDistance = row.minCameraDistance,
             .inService = {ToJD(row.launched), row.reentered ? ToJD(*row.reentered) : INFINITY}},
            context);
        // The orbit is handed over twice, to the maths that places the body and to this component
        // on its object.
        body.Object().AddComponent<SatelliteElements>(orbit->second);
    }
}

// The one place where a natural row becomes a body, so that LoadPlanet and LoadPlanets build it
// alike. The template has to be registered by then: the shape "CometHalley" asks for
// "_Planets/CometHalley".
Planet& Load(const NaturalBody& row, SceneObject& container, Planet* parent, IBodyContext& context) {
    return Planet::CreatePlanet("_Planets/" + std::string(row.shape), container, parent, Describe(row), context);
}

} // namespace

// The caller hands in the parent, and the parent named in the row is not looked up. This lets one
// body be built without the rest of the tree.
Planet& LoadPlanet(std::string_view name, SceneObject& container, Planet* parent, IBodyContext& context) {
    const auto row = std::ranges::find(NATURAL_BODIES, name, &NaturalBody::name);
    if (row == std::end(NATURAL_BODIES))
        throw std::invalid_argument("no body is called " + std::string(name));
    return Load(*row, container, parent, context);
}

std::optional<std::pair<BodyDescription, std::string>> DescribeBody(std::string_view name) {
    const auto row = std::ranges::find(NATURAL_BODIES, name, &NaturalBody::name);
    // Pluto_b is in the table but gives none as well: its shape "Fake" has no parts, and
    // BuildBodyParts would take it for a plain globe.
    if (row == std::end(NATURAL_BODIES) || row->shape == "Fake")
        return std::nullopt;
    return std::pair(Describe(*row), std::string(row->shape));
}

Planet& LoadPlanets(SceneObject& container, IBodyContext& context) {
    // Searches what is already built under the container, which is why the order of the rows
    // matters: "Pluto" finds its parent because "Pluto_b" stands just before it.
    const auto find = [&](std::string_view name) { return container.FindComponent<Planet>(name); };
    for (const NaturalBody& row : NATURAL_BODIES)
        Load(row, container, find(row.parent), context);
    // Only after the loop does Earth exist. Both results are dereferenced unchecked, so the rows
    // "Earth" and "Sun" have to stay in the table.
    LoadSatellites(*find("Earth"), context);
    return *find("Sun");
}

// Serves both to create a star body and to turn an existing one into another star, so it must set
// everything that differs between stars. The catalogue's radius counts in Suns: a star of radius 2
// comes out as 218 Earth radii. The halo takes the star's own colour, and members not named here
// keep their defaults.
BodyDescription DescribeStar(const StarInfo& star) {
    const SurfaceLook look = StarLook(star.Kelvin);
    return {.name = star.StarTag,
            .kind = BodyKind::Star,
            .math = std::make_shared<StarBodyMath>(star.Position),
            .radius = star.Radius * SUN_RADIUS,
            .look = look,
            .atmosphereColor = look.color,
            .maxJDPerSecond = 5000};
}

// Number "25544" gives "_ArtificialSatellites/sat25544Hi" if detail is wanted and that template is
// registered, and "sat25544Lo" in the same group otherwise. The "Lo" name is not checked, so each
// satellite needs that template, and registration must come before this call for the detailed one
// to be found.
std::string GetSatelliteObject(std::string_view number, bool hiResModel) {
    const std::string name = "_ArtificialSatellites/sat" + std::string(number);
    return name + (hiResModel && Scene::HasTemplate(name + "Hi") ? "Hi" : "Lo");
}

} // namespace Orvane::Skyloom::PlanetLoader
