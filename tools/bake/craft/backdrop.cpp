#include "bake/craft/backdrop.h"

#include "astronomy/astro_constants.h"
#include "astronomy/theories/lunar_elp82_orbit.h"
#include "astronomy/theories/rotation/moons_rotation.h"
#include "astronomy/theories/vsop87_orbits.h"
#include "bake/framework/io.h"
#include "bake/imaging/cube_faces.h"
#include "bake/imaging/globe.h"
#include "bake/imaging/noise.h"
#include "bake/meshes/globe_mesh.h"
#include "bake/meshes/grid.h"
#include "bake/pictures/picture.h"
#include "engine/base/quaternion.h"
#include "engine/base/strings.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <numbers>
#include <stdexcept>

#include <fmt/core.h>

namespace Bake {
namespace {

using Engine::Color32;
using Engine::MeshData;
using Engine::Quaternion;

constexpr float EARTH_RADIUS = 6371, ORBIT_HEIGHT = 500;
/// How much ground lies beyond the limb, in degrees, for a camera that rises above the craft.
constexpr float CAP_MARGIN = 3;
/// Some 40 texels a degree on average, and 120 under the craft: finer than the streamed tiles' finest, about 23 at a
/// face's middle, which the map reads with a sharp filter.
constexpr int EARTH_MAP_SIDE = 2048;
/// The frequency of the clouds' fine edges over the unit globe: a pattern some 10 km across, 3 km its finest.
constexpr float CLOUD_GRAIN = 640;
/// The cloud map's cover below which it is left clear, and fades in up to twice this.
constexpr float CLOUD_THINNEST = 0.12f;
/// How far round each place, in kilometres, the cloud map's thin cover is read, and how far the grain moves the
/// threshold at which that cover is cut.
constexpr float CLOUD_SOFTENING = 14, CLOUD_BREAKUP = 0.1f;
/// The cover up to which the map's cloud is drawn as clusters of small cumulus, how much of the sky they cover at
/// most, how thick their tops are, how soft their edges, as a share of their grain's range, and how much finer that
/// grain is than the clouds' edges'.
constexpr float CLOUD_CLUMPED = 0.42f, CLOUD_CLUMP_SHARE = 0.85f, CLOUD_CLUMP_WHITE = 0.75f, CLOUD_CLUMP_EDGE = 0.06f,
                CLOUD_CLUMP_FINER = 1.4f;
/// How many octaves the cumulus's grain has, its finest some 2 km across, and where in a texel of the map, in
/// texels from its middle, the share of it they cover is read.
constexpr int CLOUD_CLUMP_OCTAVES = 3;
constexpr Vector2 CLOUD_CLUMP_READS[] = {{-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}};
/// How thick the cloud is over land in the gaps between the cumulus where they stand closest.
constexpr float CLOUD_GAPS_VEILED = 0.45f;

/// How far short of the limb, in degrees, the ground starts to fade into the air that the line of sight crosses, and
/// how much of its light is left at the limb, where the haze laid over it has all but taken its place: the ground's
/// edge against the sky is then the haze's, with no step of the ground's own along the pixels. The fade starts well
/// inside the limb, so that the ground is seen to dim and blue into the haze before it, as in the photographs.
constexpr float LIMB_FADE = 12, LIMB_LIGHT = 0.04f;
/// The water mask's values over which the shore turns from land to sea, and how far off the shore, in kilometres,
/// the open water is looked for whose colour the sea takes.
constexpr float SHORE_LOW = 0.45f, SHORE_HIGH = 0.55f, OPEN_WATER = 18;
/// The sea over banks and reefs, in kilometres: from this deep the bottom starts to tint the water, at the middle the
/// water is turquoise, and this shallow it is the pale aqua of sand a few metres down.
constexpr float SHALLOWS_DEEPEST = 0.05f, SHALLOWS_MIDDLE = 0.015f, SHALLOWS_SANDY = 0.002f;
constexpr Rgb SHALLOWS_DEEP{0.1f, 0.42f, 0.54f}, SHALLOWS_SAND{0.42f, 0.76f, 0.74f};
/// How deep a sounding counts at most.
constexpr float SHALLOWS_CAP = SHALLOWS_DEEPEST;
/// How high above their sea level, in kilometres, the soundings may read a bank awash at low tide: higher than this
/// under the sea, they hold the land of a coast that lies a little elsewhere in them than in the water mask.
constexpr float BANK_HIGHEST = 0.02f;
/// The banks' grid, in cells across the cap's flat square (some 5 km a cell), the widest hole in a bank that is filled
/// and how far its depths are softened, in cells, and how far round each cell the day map's water is read.
constexpr int BANK_CELLS = 1024, BANK_CLOSING = 4, BANK_SOFTENING = 2, BANK_SEEN = 3;
/// How much the day map's greener water over a bank counts: half of its full green-blue makes a whole bank.
constexpr float BANK_SEEN_GAIN = 2;
/// How far round, in the banks' cells, the day map's water is read for the tone a bank's sand waves are drawn
/// against, and how strongly they are drawn.
constexpr int BANK_TONE_REACH = 6;
constexpr float BANK_TONE = 1.5f;
/// How far, in the banks' cells, an island on them is theirs inland from its shore.
constexpr int ISLAND_REACH = 20;
/// How much of the ground round such an island, out to half that reach, is banks.
constexpr float ISLAND_AMONG = 0.25f;
/// How much of such an island's scrub its higher ground keeps: Andros' ridge along its east coast is pine forest.
constexpr float ISLAND_HIGHER = 0.85f;
/// How far round, in the banks' cells, a broad range is told from the land it stands over; how much darker and redder
/// one this many kilometres above that land is drawn.
constexpr int BROAD_REACH = 5;
constexpr float BROAD_DARKEST = 0.35f, BROAD_RISE = 0.6f;
/// How far round, in half the banks' cells, the day map's land is read, and how much further from it the land's own
/// colour is drawn.
constexpr int LAND_AROUND = 6, LAND_NEAR = 1;
constexpr float LAND_CONTRAST = 1.1f;
/// How much further again from grey the reddest sands are drawn, and how much darker and redder: the dune seas are
/// orange-red from orbit, where the day map has them a pale apricot.
constexpr float DUNES_DEEPER = 0.9f, DUNES_DARKER = 0.1f;
constexpr Rgb DUNES_TINT{1.06f, 0.84f, 0.64f};
/// How much darker the land is drawn that the day map has darker than the land round it, the lava fields and the
/// ranges' bare rock, and how much paler the land that it has paler, the gravel plains and the salt flats.
constexpr float DARK_DEEPER = 0.9f, PALE_LIGHTER = 0.3f;
/// How much greyer and darker the deep sea is drawn than the day map's open water.
constexpr float SEA_GREYER = 0.06f, SEA_DARKER = 0.12f;
/// How tightly the Sun's glint on the sea gathers round the point that mirrors it to the craft.
constexpr float GLINT_SHARPNESS = 60;
/// How far inland, in the banks' cells, the day map's picture blurs a coast's pale shallows, and over how many more
/// that band fades, and how far round the land beyond it is read for the colour the band takes.
constexpr int HALO_REACH = 6, HALO_SOFTENING = 2, HALO_FILL = 10;
/// How far round each place, in kilometres, the water mask is read to round the shore's steps off.
constexpr float SHORE_ROUNDING = 5;
/// How strongly the map's detail finer than about this many of its pixels is brought out.
constexpr int SHARPEN_CELLS = 6;
/// How many of the map's pixels round each the sharpened ground may reach the lightest and darkest of: under the craft
/// the map has some five to a texel of the tiles, and within a texel's reach the land's own detail is brought out.
constexpr int SHARPEN_REACH = 2;
constexpr float SHARPEN = 0.55f;
/// How far round, in the map's texels, the bare land is read that its own patches are drawn out against, and how
/// strongly.
constexpr int CLARITY_REACH = 8;
constexpr float CLARITY = 0.6f;
/// How much darker and redder a ridge this many kilometres over its surroundings is drawn, and how much lighter a
/// valley this deep below them.
constexpr float RANGE_DARKEST = 0.6f, RANGE_RISE = 0.4f, WADI_LIGHTEST = 0.18f, WADI_DEPTH = 0.2f;
/// How far, in kilometres, a place may stand above or below its surroundings in the relief by its JPEG's ringing.
constexpr float RISE_NOISE = 0.08f;
/// The land's own grain finer than the relief's texels: ridges and gullies some 6 km across at their broadest and
/// one and a half at their finest, no finer than two of the map's texels under the craft, in kilometres, and how
/// strongly their far sides are shaded, on the plain and in the ranges, as shares of the land's light, and how much of
/// that their sunward sides are brightened by.
constexpr float GRAIN_BROADEST = 6, GRAIN_STEP = 0.35f;
constexpr int GRAIN_OCTAVES = 3;
constexpr float GRAIN_PLAIN = 0, GRAIN_RANGES = 0.12f, GRAIN_SUNWARD = 0.35f;
/// How much further from grey the land's colours are drawn than the day map has them, and a half of that darker.
constexpr float LAND_DEEPER = 0.3f;
/// How high, in kilometres, land stands at most that is drawn as low scrub, the scrub's colour and that of the beach
/// along its shore.
constexpr float LOWLAND_HIGHEST = 0.08f;
constexpr Rgb LOWLAND_SCRUB{0.1f, 0.19f, 0.08f}, LOWLAND_SAND{0.62f, 0.6f, 0.5f};
/// How high at most land among the banks stands that is drawn as the pale green of marsh and tidal flats, as along
/// Andros' west side, and that colour.
constexpr float WETLAND_HIGHEST = 0.006f;
constexpr Rgb WETLAND{0.36f, 0.45f, 0.26f};
/// The reef fringe along a coast: where the water mask is this far from the shore at most, and the soundings read
/// this shallow, the water is turquoise over the coral; a pattern some kilometres across breaks the fringe up.
constexpr float REEF_WATER = 0.8f, REEF_DEEPEST = 0.2f, REEF_BREAKS = 5;
constexpr Rgb REEF{0.16f, 0.55f, 0.6f};

/// Saturn's equatorial radius, its squashing, and the span of the rings' picture, in kilometres.
constexpr float SATURN_RADIUS = 60268, SATURN_FLATTENING = 0.098f, RINGS_INNER = 72000, RINGS_OUTER = 140800;
/// Saturn's radius in the craft's sky, and how far the rings open towards the camera, in degrees.
constexpr float SATURN_SEEN = 8.5f, RINGS_OPEN = 20;
/// How far the rings' axis leans to one side in the view, in degrees: so far that the Sun stands some 7 degrees over
/// their plane, lower than the camera, so that the rings' shadow falls as a dark band across the globe's face just
/// above their near arc, as in Cassini's photographs, rather than hidden behind it.
constexpr float RINGS_ROLL = -6;
/// Half the width of the band over which the globe's shadow on the rings falls off, in the globe's radii.
constexpr float SHADOW_EDGE = 0.035f;
/// The rings' mesh, around and across.
constexpr int RING_COLUMNS = 360, RING_ROWS = 24;

// The night side's lights.

/// How wide a city's lights spread, in kilometres: the core of a town, and as much again for a million people.
constexpr float CITY_CORE = 2, CITY_SPREAD = 3;
/// How much of a city's light its suburbs spread out over, and how much further.
constexpr float SUBURBS = 0.35f, SUBURBS_WIDER = 2.5f;
/// How bright the lights of as many people in a square kilometre are, of the map's whole: a dense city's middle.
constexpr float LIGHTS_PER_PERSON = 1.0f / 2500;
/// The frequency of the streets' and districts' grain over the unit globe: some 4 km across.
constexpr float STREETS_GRAIN = 1600;

} // namespace

// Across each city the lights' tones are grained as its districts are, and its light falls off from its middle
// through the suburbs; the lights of nearby towns add.
Raster<Rgb> NightLights(std::span<const NightCity> cities, const std::function<Vector3(Vector2)>& placeOf) {
    constexpr int SIDE = 1024;
    struct Lit {
        Vector3 at;
        float width, peak;
    };
    std::vector<Lit> lit;
    for (const NightCity& city : cities) {
        const float width = CITY_CORE + CITY_SPREAD * std::sqrt(city.people / 1e6f);
        // Its people over the area of the glow that they light.
        lit.push_back({DirectionOf(city.latitude, city.longitude), width,
                       city.people * LIGHTS_PER_PERSON / (2 * PI * width * width)});
    }
    return Raster<Rgb>::From(SIDE, SIDE, [&](Vector2 uv) {
        const Vector3 onBody = placeOf(uv);
        float light = 0;
        for (const Lit& city : lit) {
            const float reach = SUBURBS_WIDER * 4 * city.width / EARTH_RADIUS;
            const float near = Vector3::Dot(onBody, city.at);
            if (near < std::cos(reach))
                continue;
            const float km = std::acos(std::min(near, 1.0f)) * EARTH_RADIUS;
            const float core = std::exp(-0.5f * km * km / (city.width * city.width));
            const float wide = SUBURBS_WIDER * city.width;
            const float suburbs = std::exp(-0.5f * km * km / (wide * wide)) / (SUBURBS_WIDER * SUBURBS_WIDER);
            light += city.peak * ((1 - SUBURBS) * core + SUBURBS * suburbs);
        }
        if (light <= 0)
            return Grey(0);
        const float grain = Engine::Mathf::Clamp01(0.45f + 1.3f * Fractal(onBody * STREETS_GRAIN, 3, 0.6f));
        // Bright as they are, the middles do not glare white: the lights saturate softly.
        return Grey(1 - std::exp(-light * grain));
    });
}

std::vector<NightCity> ReadNightCities(const Path& file) {
    std::vector<NightCity> cities;
    const std::string text = ReadText(file);
    std::size_t number = 0;
    for (const std::string_view line : Engine::Strings::Lines(text)) {
        ++number;
        const std::string_view trimmed = Engine::Strings::Trim(line);
        if (trimmed.empty() || trimmed.starts_with('#'))
            continue;
        const std::vector<std::string_view> fields = Engine::Strings::Split(trimmed, ';');
        if (fields.size() != 4)
            throw SourceError(file, number, "a city is \"name; latitude; longitude; people\"");
        const auto latitude = Engine::Strings::Parse<float>(fields[1]),
                   longitude = Engine::Strings::Parse<float>(fields[2]),
                   people = Engine::Strings::Parse<float>(fields[3]);
        if (!latitude || std::abs(*latitude) > 90 || !longitude || std::abs(*longitude) > 180 || !people ||
            *people <= 0)
            throw SourceError(file, number, "a city's latitude, longitude or people are out of range");
        cities.push_back({std::string(Engine::Strings::Trim(fields[0])), *latitude, *longitude, *people});
    }
    return cities;
}

namespace {

nlohmann::ordered_json Drawn(const std::string& name, const std::string& material) {
    return {{"name", name}, {"components", {{{"type", "MeshRenderer"}, {"mesh", name}, {"materials", {material}}}}}};
}

/// A body's globe in the scene, white under its picture, each named `name`, drawn with `shader`.
void AddGlobe(BundleWriter& bundle, nlohmann::ordered_json& root, const std::string& name, MeshData globe,
              const Raster<Rgb>& picture, const std::string& shader) {
    globe.tangents.clear();
    globe.colors.assign(globe.vertices.size(), Color32{255, 255, 255, 255});
    bundle.AddMesh(name, globe);
    bundle.AddPhoto(name, ToImage(picture));
    bundle.AddMaterial(name, {{"shader", shader}, {"textures", {{"_MainTex", name}}}});
    root["children"].push_back(Drawn(name, name));
}

/// Two unit vectors square to `normal` and to each other.
std::pair<Vector3, Vector3> Across(Vector3 normal) {
    const Vector3 other = std::abs(normal.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    const Vector3 first = Vector3::Cross(other, normal).Normalized();
    return {first, Vector3::Cross(normal, first)};
}

/// Each cell the least (`least`) or the most of the cells within `reach` of it, a round patch.
Raster<float> Spread(const Raster<float>& raster, int reach, bool least) {
    Raster<float> result = raster;
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x) {
            float found = raster.At(x, y);
            for (int j = -reach; j <= reach; ++j)
                for (int i = -reach; i <= reach; ++i) {
                    if (i * i + j * j > reach * reach + reach)
                        continue;
                    const float near =
                        raster.At(std::clamp(x + i, 0, raster.width - 1), std::clamp(y + j, 0, raster.height - 1));
                    found = least ? std::min(found, near) : std::max(found, near);
                }
            result.At(x, y) = found;
        }
    return result;
}

/// Each cell the mean of those within `reach` of it across and then down, twice over: a soft round blur.
template <class Value>
Raster<Value> Softened(Raster<Value> raster, int reach) {
    for (int pass = 0; pass < 4; ++pass) {
        const Raster<Value> from = raster;
        const bool across = pass % 2 == 0;
        for (int y = 0; y < raster.height; ++y)
            for (int x = 0; x < raster.width; ++x) {
                Value sum{};
                for (int k = -reach; k <= reach; ++k)
                    sum = sum + (across ? from.At(std::clamp(x + k, 0, raster.width - 1), y)
                                        : from.At(x, std::clamp(y + k, 0, raster.height - 1)));
                raster.At(x, y) = sum / float(2 * reach + 1);
            }
    }
    return raster;
}

/// How far from the map's middle a place on the cap lies, from its own distance from the point under the craft, both
/// 0 there and 1 at the cap's edge: the ground near that point, which the camera sees closest, has three times as many
/// texels across as an even map would give it, the ground half way to the limb a third as many, seen at a slant
/// there, and the limb as many along its length.
float MapRadius(float out) {
    return out < 1 ? out + 2 * out * (1 - out) * (1 - out) : out;
}

/// The distance from the point under the craft of a place at `radius` from the map's middle.
float CapRadius(float radius) {
    if (radius >= 1)
        return radius;
    float low = 0, high = 1;
    for (int i = 0; i < 24; ++i)
        (MapRadius((low + high) / 2) < radius ? low : high) = (low + high) / 2;
    return (low + high) / 2;
}

/// The land's fine relief at a place on the unit globe: ridged noise, its crests sharp and its hollows broad, as
/// eroded rock and gullied plateaux are seen from orbit; in about 0..1.
float LandGrain(Vector3 onBody) {
    float sum = 0, weight = 0, strength = 1;
    Vector3 at = onBody * (EARTH_RADIUS / GRAIN_BROADEST);
    for (int octave = 0; octave < GRAIN_OCTAVES; ++octave) {
        const float ridge = 1 - std::abs(Noise(at));
        sum += strength * ridge * ridge;
        weight += strength;
        strength *= 0.55f;
        at = at * 2.03f + Vector3{17.1f, 3.7f, 9.3f};
    }
    return sum / weight;
}

/// A direction `polar` degrees from -Y, turned `around` degrees about it: the Earth's point under it, seen from
/// its centre.
Vector3 FromNadir(float polar, float around) {
    const float p = polar * DEG_TO_RAD, a = around * DEG_TO_RAD;
    return {std::sin(p) * std::cos(a), std::cos(p), std::sin(p) * std::sin(a)};
}

} // namespace

TiledMaps::TiledMaps(Engine::Bytes index, Engine::Bytes data) : _data(std::move(data)) {
    std::size_t at = 0;
    const auto number = [&](int size) {
        if (at + std::size_t(size) > index.size())
            throw std::runtime_error("the pack's index ends early");
        std::int64_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= std::int64_t(index[at++]) << 8 * i;
        return value;
    };
    const auto name = [&] {
        const auto length = std::size_t(number(1));
        if (at + length > index.size())
            throw std::runtime_error("the pack's index ends early");
        std::string text(index.begin() + std::ptrdiff_t(at), index.begin() + std::ptrdiff_t(at + length));
        at += length;
        return text;
    };
    _maxLevel = int(number(4));
    _faces = int(number(4));
    if (_maxLevel < 0 || _maxLevel > 8 || _faces != int(std::size(CUBE_FACES)))
        throw std::runtime_error("the pack is not a cube's");
    for (int face = 0; face < _faces; ++face)
        if (name() != CUBE_FACES[face].name)
            throw std::runtime_error("the pack's faces are not in their order");
    const auto types = number(4);
    for (std::int64_t type = 0; type < types; ++type)
        _types.push_back(name());
    while (at < index.size()) {
        const std::int64_t offset = number(8), length = number(8);
        if (offset < 0 || length <= 0 || offset + length > std::ssize(_data))
            throw std::runtime_error("a tile of the pack lies outside its data");
        _entries.emplace_back(offset, length);
    }
    std::size_t perType = 0;
    for (int level = 0; level <= _maxLevel; ++level)
        perType += std::size_t(1) << 2 * level;
    if (_entries.size() != std::size_t(_faces) * _types.size() * perType)
        throw std::runtime_error("the pack's index does not hold every tile");
}

const Engine::Image& TiledMaps::Tile(std::size_t type, int face, int column, int row) const {
    const auto key = std::tuple{type, face, column, row};
    if (const auto found = _tiles.find(key); found != _tiles.end())
        return found->second;
    std::size_t perType = 0, finest = 0;
    for (int level = 0; level <= _maxLevel; ++level) {
        finest = perType;
        perType += std::size_t(1) << 2 * level;
    }
    const std::size_t entry = (std::size_t(face) * _types.size() + type) * perType + finest +
                              std::size_t(column) * (std::size_t(1) << _maxLevel) + std::size_t(row);
    const auto [offset, length] = _entries[entry];
    auto image = Engine::Image::Decode(std::span(_data).subspan(std::size_t(offset), std::size_t(length)));
    if (!image || image->width < 2 || image->height < 2)
        throw std::runtime_error("a tile of the pack cannot be read");
    return _tiles.emplace(key, std::move(*image)).first->second;
}

Rgb TiledMaps::Sample(const std::string& type, Vector3 direction) const {
    const auto kind = std::ranges::find(_types, type);
    if (kind == _types.end())
        throw std::runtime_error("the pack holds no " + type);
    int face = 0;
    for (int i = 1; i < _faces; ++i)
        if (Vector3::Dot(direction, CUBE_FACES[i].middle) > Vector3::Dot(direction, CUBE_FACES[face].middle))
            face = i;
    const CubeFace& on = CUBE_FACES[face];
    const Vector3 p = direction / Vector3::Dot(direction, on.middle);
    const float tiles = float(1 << _maxLevel);
    const Vector2 uv{std::clamp((Vector3::Dot(p, on.right) + 1) / 2, 0.0f, 1.0f) * tiles,
                     std::clamp((Vector3::Dot(p, on.up) + 1) / 2, 0.0f, 1.0f) * tiles};
    const int column = std::min(int(uv.x), int(tiles) - 1), row = std::min(int(uv.y), int(tiles) - 1);
    const Engine::Image& tile = Tile(std::size_t(kind - _types.begin()), face, column, row);
    // A tile's outer texels lie on its edges, which its neighbours share.
    const float x = (uv.x - float(column)) * float(tile.width - 1), y = (uv.y - float(row)) * float(tile.height - 1);
    const int x0 = std::min(int(x), tile.width - 2), y0 = std::min(int(y), tile.height - 2);
    const auto at = [&](int tx, int ty) {
        const Engine::Color32 c = tile.At(std::clamp(tx, 0, tile.width - 1), std::clamp(ty, 0, tile.height - 1));
        return Rgb{float(c.r) / 255, float(c.g) / 255, float(c.b) / 255};
    };
    // Catmull-Rom across four texels each way, which keeps a coast crisp where a map finer than the tiles reads them;
    // at a tile's edge the texels beyond it are its own outermost, which its neighbour shares.
    const auto weights = [](float t) {
        return std::array{((2 - t) * t - 1) * t / 2, ((3 * t - 5) * t * t + 2) / 2, ((4 - 3 * t) * t + 1) * t / 2,
                          (t - 1) * t * t / 2};
    };
    const auto across = weights(x - float(x0)), down = weights(y - float(y0));
    Rgb sum{};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            sum = sum + at(x0 + i - 1, y0 + j - 1) * (across[std::size_t(i)] * down[std::size_t(j)]);
    return Vector3::Max(Grey(0), Vector3::Min(Grey(1), sum));
}

namespace {
constexpr std::string_view FINE_RELIEF = "/usr/share/marble/data/maps/earth/srtm/3";
/// The fine relief's tiles, 22.5 degrees square, from 180 W and from the north pole; the grey of sea level in them.
constexpr int FINE_TILE = 675;
constexpr float FINE_TILE_DEGREES = 22.5f, FINE_SEA_LEVEL = 93 / 255.0f;
/// The height of the tiles' brightest grey, in kilometres, and how many times steeper the slopes are drawn than they
/// are: from orbit the eye reads the relief by its light and shade far more than their true pitch would give.
constexpr float FINE_TOP = 8.8f, RELIEF_RISE = 5, FLAT_SLOPE = 0.025f;
/// At most how much darker a slope turned from the Sun is drawn than level ground, and how much brighter one turned to
/// it, as shares of the land's own light: from orbit the ranges are the land's own rust and brown, darker than the
/// plain but never black.
constexpr float RELIEF_DARKEST = 0.3f, RELIEF_BRIGHTEST = 0.2f;
/// The depth of the tiles' darkest grey, in kilometres; below their sea level the grey falls with about the square
/// root of the depth, as above it it rises with the height's.
constexpr float FINE_DEEPEST = 11;

/// A map's first channel at twelve places round `onBody`: two rings of six, the inner `reach` km across and the outer,
/// turned half a step, twice as far out, so that whatever way the map's texels lie, reading over them rounds off their
/// corners.
std::array<float, 12> RoundAbout(const TiledMaps& maps, const std::string& type, Vector3 onBody, float reach) {
    std::array<float, 12> found{};
    for (int ring = 1; ring <= 2; ++ring)
        for (int i = 0; i < 6; ++i) {
            const Vector3 near = (onBody + HeadingAt(onBody, float(i) * 60 + float(ring) * 30) *
                                               (float(ring) * reach / 2 / EARTH_RADIUS))
                                     .Normalized();
            found[std::size_t((ring - 1) * 6 + i)] = maps.Sample(type, near).x;
        }
    return found;
}
} // namespace

std::vector<Path> FineRelief::Tiles(GroundBelow below) {
    // Every tile that the cap in sight touches, out past the limb.
    const float reach =
        std::acos(EARTH_RADIUS / (EARTH_RADIUS + ORBIT_HEIGHT)) * Engine::Mathf::RAD_TO_DEG + CAP_MARGIN;
    const float north = below.latitude + reach, south = below.latitude - reach;
    const float wide = reach / std::cos(north * DEG_TO_RAD);
    std::vector<Path> tiles;
    for (int row = int((90 - north) / FINE_TILE_DEGREES); row <= int((90 - south) / FINE_TILE_DEGREES); ++row)
        for (int column = int((below.longitude - wide + 180) / FINE_TILE_DEGREES);
             column <= int((below.longitude + wide + 180) / FINE_TILE_DEGREES); ++column)
            tiles.push_back(Path(FINE_RELIEF) / fmt::format("{0:06}/{0:06}_{1:06}.jpg", row, column));
    return tiles;
}

FineRelief::FineRelief(const std::vector<Path>& tiles) {
    for (const Path& file : tiles) {
        Engine::Image tile = ReadImage(file);
        if (tile.width != FINE_TILE || tile.height != FINE_TILE)
            throw std::runtime_error(file.string() + " has an unexpected size");
        const std::string row = file.parent_path().filename().string(), column = file.stem().string().substr(7);
        _tiles.emplace(std::pair{std::stoi(row), std::stoi(column)}, std::move(tile));
    }
}

std::optional<float> FineRelief::TexelAt(int column, int row) const {
    const auto found = _tiles.find({row / FINE_TILE, column / FINE_TILE});
    if (column < 0 || row < 0 || found == _tiles.end())
        return std::nullopt;
    // Rows are kept from the bottom up, as the tiles are laid in the globe's relief.
    return float(found->second.At(column % FINE_TILE, FINE_TILE - 1 - row % FINE_TILE).r) / 255;
}

std::optional<float> FineRelief::LevelAt(float latitude, float longitude) const {
    // Texels from the west and from the north across every tile, their middles on whole numbers.
    const float x = (longitude + 180) / FINE_TILE_DEGREES * FINE_TILE - 0.5f,
                y = (90 - latitude) / FINE_TILE_DEGREES * FINE_TILE - 0.5f;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    // Catmull-Rom across four texels each way, so that the slopes run on smoothly from texel to texel rather than in
    // the flat facets that a linear reading gives them.
    const auto weights = [](float t) {
        return std::array{((2 - t) * t - 1) * t / 2, ((3 * t - 5) * t * t + 2) / 2, ((4 - 3 * t) * t + 1) * t / 2,
                          (t - 1) * t * t / 2};
    };
    const auto across = weights(x - float(x0)), down = weights(y - float(y0));
    float sum = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const auto level = TexelAt(x0 + i - 1, y0 + j - 1);
            if (!level)
                return std::nullopt;
            sum += *level * across[std::size_t(i)] * down[std::size_t(j)];
        }
    return sum;
}

float FineRelief::ShadeAt(Vector3 direction, Vector3 toSun) const {
    const float latitude = std::asin(std::clamp(direction.y, -1.0f, 1.0f)) * Engine::Mathf::RAD_TO_DEG,
                longitude = std::atan2(direction.z, direction.x) * Engine::Mathf::RAD_TO_DEG;
    const auto here = LevelAt(latitude, longitude);
    if (!here || *here <= FINE_SEA_LEVEL)
        return 0;
    // The tiles' grey rises with about the square root of the height above the sea.
    const auto height = [&](float north, float east) {
        const float level = LevelAt(latitude + north, longitude + east).value_or(*here);
        const float above = std::max(level - FINE_SEA_LEVEL, 0.0f) / (1 - FINE_SEA_LEVEL);
        return FINE_TOP * above * above;
    };
    // The slopes across one texel each way, in kilometres a kilometre.
    constexpr float STEP = FINE_TILE_DEGREES / FINE_TILE, KM = STEP * EARTH_RADIUS * DEG_TO_RAD;
    const float wide = STEP / std::max(std::cos(latitude * DEG_TO_RAD), 0.1f);
    float northward = (height(STEP, 0) - height(-STEP, 0)) / (2 * KM),
          eastward = (height(0, wide) - height(0, -wide)) / (2 * KM);
    // The tiles' grey is a JPEG's, whose blocks, some 30 km across, step by a grey or two: on a high plateau that is
    // a slope of a percent or so. Slopes that gentle are left level, so that the blocks do not show.
    const float slope = std::hypot(northward, eastward),
                kept = std::max(slope - FLAT_SLOPE, 0.0f) / std::max(slope, 1e-6f);
    northward *= kept;
    eastward *= kept;
    const Vector3 east = HeadingAt(direction, 0), north = HeadingAt(direction, 90);
    const Vector3 sun{Vector3::Dot(toSun, east), Vector3::Dot(toSun, north), Vector3::Dot(toSun, direction)};
    const Vector3 normal = Vector3{-RELIEF_RISE * eastward, -RELIEF_RISE * northward, 1}.Normalized();
    const float level = std::max(sun.z, 0.2f);
    // The light's share over level ground's, eased towards its bounds rather than cut at them, so that the steepest
    // slopes keep their shape in light and shade instead of filling in as flat patches.
    const float lit = std::max(Vector3::Dot(normal, sun), 0.0f) / level - 1;
    return lit < 0 ? -RELIEF_DARKEST * std::tanh(-lit / RELIEF_DARKEST)
                   : RELIEF_BRIGHTEST * std::tanh(lit / RELIEF_BRIGHTEST);
}

float FineRelief::RiseAt(Vector3 direction) const {
    const float latitude = std::asin(std::clamp(direction.y, -1.0f, 1.0f)) * Engine::Mathf::RAD_TO_DEG,
                longitude = std::atan2(direction.z, direction.x) * Engine::Mathf::RAD_TO_DEG;
    const auto here = LevelAt(latitude, longitude);
    if (!here || *here <= FINE_SEA_LEVEL)
        return 0;
    const auto height = [](float level) {
        const float above = std::max(level - FINE_SEA_LEVEL, 0.0f) / (1 - FINE_SEA_LEVEL);
        return FINE_TOP * above * above;
    };
    // Three texels out each way and on the diagonals, where the tiles' detail is the land's own rather than the
    // slope of the texel's own hill.
    constexpr float OUT = 3 * FINE_TILE_DEGREES / FINE_TILE;
    const float wide = OUT / std::max(std::cos(latitude * DEG_TO_RAD), 0.1f);
    float around = 0;
    for (int i = 0; i < 8; ++i) {
        const float angle = float(i) * 45 * DEG_TO_RAD;
        // The sea round a coast is not ground that the land stands above: a low island or a shore is no ridge.
        const float level =
            LevelAt(latitude + OUT * std::cos(angle), longitude + wide * std::sin(angle)).value_or(*here);
        around += height(level > FINE_SEA_LEVEL ? level : *here);
    }
    return height(*here) - around / 8;
}

float FineRelief::HeightAt(Vector3 direction) const {
    const float latitude = std::asin(std::clamp(direction.y, -1.0f, 1.0f)) * Engine::Mathf::RAD_TO_DEG,
                longitude = std::atan2(direction.z, direction.x) * Engine::Mathf::RAD_TO_DEG;
    const float above =
        std::max(LevelAt(latitude, longitude).value_or(0) - FINE_SEA_LEVEL, 0.0f) / (1 - FINE_SEA_LEVEL);
    return FINE_TOP * above * above;
}

float FineRelief::DepthAt(Vector3 direction) const {
    const float latitude = std::asin(std::clamp(direction.y, -1.0f, 1.0f)) * Engine::Mathf::RAD_TO_DEG,
                longitude = std::atan2(direction.z, direction.x) * Engine::Mathf::RAD_TO_DEG;
    const auto here = LevelAt(latitude, longitude);
    if (!here)
        return 0;
    const float below = std::max(FINE_SEA_LEVEL - *here, 0.0f) / FINE_SEA_LEVEL;
    return FINE_DEEPEST * below * below;
}

void AddEarthBelow(BundleWriter& bundle, nlohmann::ordered_json& root, const EarthMaps& maps, GroundBelow below,
                   float horizon, Vector3 toCamera, Vector3 toSun) {
    // From the orbit's height, the limb lies where the line of sight grazes the ground.
    const float limbDistance = std::sqrt(ORBIT_HEIGHT * (2 * EARTH_RADIUS + ORBIT_HEIGHT));
    const float scale = horizon / limbDistance;
    const float radius = EARTH_RADIUS * scale;
    const Vector3 centre{0, -(EARTH_RADIUS + ORBIT_HEIGHT) * scale, 0};
    const float limb = std::acos(EARTH_RADIUS / (EARTH_RADIUS + ORBIT_HEIGHT)) * Engine::Mathf::RAD_TO_DEG;
    const float reach = limb + CAP_MARGIN, reachSine = std::sin(reach * DEG_TO_RAD);

    // The cap in sight, its map laid flat under it as seen from straight above: ground and sea under the clouds.
    // The scene's +Z points east and +X south when the view looks north-east; otherwise the globe turns under the
    // craft until it does.
    const Vector3 up = DirectionOf(below.latitude, below.longitude);
    const float looking = std::atan2(-toCamera.z, toCamera.x) * Engine::Mathf::RAD_TO_DEG;
    const Quaternion toBody = Quaternion::LookRotation(HeadingAt(up, 90 + below.heading - looking), up);
    const Vector3 sunOnBody = toBody * toSun.Normalized();
    const auto uvOf = [&](Vector3 direction) {
        const Vector2 flat = Vector2{direction.x, direction.z} / reachSine;
        const float out = flat.Magnitude();
        return Vector2::One() * 0.5f + (out > 0 ? flat * (0.5f * MapRadius(out) / out) : Vector2{});
    };
    // The deep water's blue, the same over all the sea in sight: among the day map's open water across the cap, the
    // mean of those in the middle of its range, short of the shelves that its picture lightens most.
    const Rgb mapsSea = [&] {
        std::vector<Rgb> found;
        for (int ring = 1; ring <= 40; ++ring)
            for (int i = 0; i < 90; ++i) {
                const Vector3 onBody = toBody * FromNadir(limb * float(ring) / 40, float(i) * 4 + float(ring));
                if (maps.maps.Sample("_WatermaskTex", onBody).x > 0.99f)
                    found.push_back(maps.maps.Sample("_MainTex", onBody));
            }
        if (found.empty())
            return Rgb{0.04f, 0.1f, 0.25f};
        std::ranges::sort(found, {}, [](Rgb colour) { return Luminance(colour); });
        Rgb sum{};
        const std::size_t from = found.size() * 4 / 10, to = std::max(from + 1, found.size() * 8 / 10);
        for (std::size_t i = from; i < to; ++i)
            sum = sum + found[i];
        return sum / float(to - from);
    }();
    // Seen from orbit the deep sea is a navy a shade darker and greyer than the day map's royal blue.
    const Rgb openSea = Mix(Grey(Luminance(mapsSea)), mapsSea, 1 - SEA_GREYER) * (1 - SEA_DARKER);
    // The picture that the maps are made from is some 15 km a texel, and blurs each coast into a grey-blue band of
    // sand and water, most of it counted as land. The water mask, read smoothly, puts the shore on a sharp line. On
    // land the band takes the colour of sand at its own brightness; the sea off the shore takes the deep water's
    // blue, turquoise only over the banks and reefs that the soundings find.
    // The banks, read once over the cap on an even grid in its flat coordinates, some 5 km a cell. The soundings are
    // coarse, their coasts lie a texel or two off the water mask's, and their JPEG blocks, some 30 km across, dip
    // and ring: read place by place, a bank is pocked with square holes and stepped round its edge. Across the grid
    // each hole in a bank narrower than `BANK_CLOSING` cells is filled, as the sea between two banks wider than that
    // is not (the Tongue of the Ocean, the Red Sea's trough), and the depths are softened over a few cells, so that
    // a bank's edge runs in smooth curves. A sounding that stands well above its sea level is land, or a block of
    // them ringing beside a drop: it tells no bank.
    const auto flatPlace = [&](Vector2 uv) {
        const Vector2 flat = (uv * 2 - Vector2::One()) * reachSine;
        const float across = std::min(flat.Magnitude(), 1.0f);
        return toBody * Vector3{flat.x, std::sqrt(1 - across * across), flat.y};
    };
    const Quaternion fromBody = Quaternion::Inverse(toBody);
    const auto flatOf = [&](Vector3 onBody) {
        const Vector3 local = fromBody * onBody;
        return Vector2{local.x, local.z} / (2 * reachSine) + Vector2::One() * 0.5f;
    };
    Raster<float> bankDepth, bankSeen, bankIsland, bankShare, broadRise, lowland,
        waterTone = Raster<float>::Filled(BANK_CELLS, BANK_CELLS), waterNear;
    if (maps.relief) {
        const Raster<float> read = Raster<float>::From(BANK_CELLS, BANK_CELLS, [&](Vector2 uv) {
            const Vector3 at = flatPlace(uv);
            return maps.relief->HeightAt(at) > BANK_HIGHEST ? SHALLOWS_CAP
                                                            : std::min(maps.relief->DepthAt(at), SHALLOWS_CAP);
        });
        bankDepth = Softened(Spread(Spread(read, BANK_CLOSING, true), BANK_CLOSING, false), BANK_SOFTENING);
        // Where the coarse soundings read a shelf that the day map's picture shows as deep blue water, the shelf is
        // theirs alone: the banks that photographs show, as the Bahamas', are green-blue in it too, its water there
        // greener than the deep sea's and than its own red. The picture is a mottled mosaic, and is read over the
        // open water round each place rather than at it.
        Raster<float> open = Raster<float>::Filled(BANK_CELLS, BANK_CELLS), greener = open;
        for (int y = 0; y < BANK_CELLS; ++y)
            for (int x = 0; x < BANK_CELLS; ++x) {
                const Vector3 at =
                    flatPlace({(float(x) + 0.5f) / float(BANK_CELLS), (float(y) + 0.5f) / float(BANK_CELLS)});
                if (maps.maps.Sample("_WatermaskTex", at).x < 0.99f)
                    continue;
                const Rgb surface = maps.maps.Sample("_MainTex", at);
                open.At(x, y) = 1;
                greener.At(x, y) = Ramp(0.02f, 0.1f, surface.y - std::max(surface.x, mapsSea.y));
                waterTone.At(x, y) = Luminance(surface);
            }
        // The picture's water steps from one of its texels to the next, and its JPEG's blocks show: its tone is
        // read softened over a couple of cells, against the bank's over a few more.
        waterNear = Softened(waterTone, BANK_SOFTENING);
        waterTone = Softened(waterTone, BANK_TONE_REACH);
        const Raster<float> nearThere = Softened(open, BANK_SOFTENING), toneThere = Softened(open, BANK_TONE_REACH);
        for (std::size_t i = 0; i < waterTone.values.size(); ++i) {
            waterNear.values[i] /= std::max(nearThere.values[i], 0.05f);
            waterTone.values[i] /= std::max(toneThere.values[i], 0.05f);
        }
        open = Softened(open, BANK_SEEN);
        bankSeen = Softened(greener, BANK_SEEN);
        for (std::size_t i = 0; i < bankSeen.values.size(); ++i)
            bankSeen.values[i] = std::min(BANK_SEEN_GAIN * bankSeen.values[i] / std::max(open.values[i], 0.05f), 1.0f);
        // An island on such banks is theirs across its whole breadth, not only along its shore; and it stands among
        // them, which cover much of the sea round it, where a reef's fringe along a desert's coast covers little.
        bankShare = Softened(bankSeen, ISLAND_REACH / 2);
        const Raster<float>& share = bankShare;
        Raster<float> broadBanks = bankSeen;
        for (std::size_t i = 0; i < broadBanks.values.size(); ++i)
            broadBanks.values[i] *= Ramp(ISLAND_AMONG / 2, ISLAND_AMONG, share.values[i]);
        bankIsland = Softened(Spread(broadBanks, ISLAND_REACH, false), BANK_SOFTENING);
        // The relief's broad ranges, how far each place stands above the land some tens of kilometres round: the
        // fine tint below tells a ridge from its own slope, this one a mountain belt, as the Hejaz, from the plateau.
        const Raster<float> heights = Raster<float>::From(
            BANK_CELLS, BANK_CELLS, [&](Vector2 uv) { return maps.relief->HeightAt(flatPlace(uv)); });
        // The low ground, read over the same grid and softened over a couple of its cells: the relief's grey
        // steps by whole metres and its JPEG blocks by a grey or two, and read place by place a low island's edge
        // against its higher ground runs in right-angled steps.
        lowland = heights;
        for (float& value : lowland.values)
            value = Ramp(LOWLAND_HIGHEST, 0.5f * LOWLAND_HIGHEST, value);
        lowland = Softened(lowland, BANK_SOFTENING);
        broadRise = heights;
        const Raster<float> around = Softened(heights, BROAD_REACH);
        for (std::size_t i = 0; i < broadRise.values.size(); ++i)
            broadRise.values[i] -= around.values[i];
    }
    // The day map's picture blurs each coast's bright shallows and beach some 20 km inland, as a pale grey-blue band
    // along the shore that the water mask's sharp coast leaves standing on the land, parallel to it like a road. Over
    // that band the land takes the colour of the land just inland of it, read beyond the band's reach and carried to
    // the shore; a small island, with no land beyond the band, keeps its own.
    Raster<float> seaGrid = Raster<float>::Filled(BANK_CELLS, BANK_CELLS);
    for (int y = 0; y < BANK_CELLS; ++y)
        for (int x = 0; x < BANK_CELLS; ++x)
            seaGrid.At(x, y) = maps.maps.Sample("_WatermaskTex", flatPlace({(float(x) + 0.5f) / float(BANK_CELLS),
                                                                            (float(y) + 0.5f) / float(BANK_CELLS)}))
                                           .x > 0.5f
                                   ? 1
                                   : 0;
    const Raster<float> coastBand = Softened(Spread(seaGrid, HALO_REACH, false), HALO_SOFTENING);
    Raster<Rgb> beyondBand = Raster<Rgb>::Filled(BANK_CELLS, BANK_CELLS);
    Raster<float> beyondThere = Raster<float>::Filled(BANK_CELLS, BANK_CELLS);
    for (int y = 0; y < BANK_CELLS; ++y)
        for (int x = 0; x < BANK_CELLS; ++x)
            if (coastBand.At(x, y) < 0.02f) {
                beyondBand.At(x, y) = maps.maps.Sample("_MainTex", flatPlace({(float(x) + 0.5f) / float(BANK_CELLS),
                                                                              (float(y) + 0.5f) / float(BANK_CELLS)}));
                beyondThere.At(x, y) = 1;
            }
    beyondBand = Softened(beyondBand, HALO_FILL);
    beyondThere = Softened(beyondThere, HALO_FILL);
    // The day map's colour of the land at a place, its coast's pale band taken away.
    const auto dayLand = [&](Vector3 onBody) {
        const Rgb surface = maps.maps.Sample("_MainTex", onBody);
        const Vector2 flat = flatOf(onBody);
        const float there = beyondThere.Sample(flat);
        const float band = Engine::Mathf::SmoothStep(0, 1, coastBand.Sample(flat)) * Ramp(0.005f, 0.03f, there);
        return band > 0 ? Mix(surface, beyondBand.Sample(flat) / std::max(there, 0.05f), band) : surface;
    };
    // The day map's land round each place, some tens of kilometres across: its own dune seas, lava fields and ranges
    // are drawn out against it, which its washed-out mosaic holds only faintly.
    Raster<Rgb> landAround = Raster<Rgb>::Filled(BANK_CELLS / 2, BANK_CELLS / 2);
    Raster<float> landThere = Raster<float>::Filled(BANK_CELLS / 2, BANK_CELLS / 2);
    for (int y = 0; y < BANK_CELLS / 2; ++y)
        for (int x = 0; x < BANK_CELLS / 2; ++x) {
            const Vector3 at =
                flatPlace({(float(x) + 0.5f) / float(BANK_CELLS / 2), (float(y) + 0.5f) / float(BANK_CELLS / 2)});
            if (maps.maps.Sample("_WatermaskTex", at).x > SHORE_LOW - 0.2f)
                continue;
            landAround.At(x, y) = dayLand(at);
            landThere.At(x, y) = 1;
        }
    // The same land, softened only over a few kilometres: the day map's tiles hold its picture's noise and JPEG
    // grain at their own texels, finer than anything its 15 km picture tells, which drawn out would be a sandpaper.
    Raster<Rgb> landNear = Raster<Rgb>::Filled(BANK_CELLS, BANK_CELLS);
    Raster<float> landNearThere = Raster<float>::Filled(BANK_CELLS, BANK_CELLS);
    for (int y = 0; y < BANK_CELLS; ++y)
        for (int x = 0; x < BANK_CELLS; ++x) {
            const Vector3 at =
                flatPlace({(float(x) + 0.5f) / float(BANK_CELLS), (float(y) + 0.5f) / float(BANK_CELLS)});
            if (maps.maps.Sample("_WatermaskTex", at).x > SHORE_LOW - 0.2f)
                continue;
            landNear.At(x, y) = dayLand(at);
            landNearThere.At(x, y) = 1;
        }
    landNear = Softened(landNear, LAND_NEAR);
    landNearThere = Softened(landNearThere, LAND_NEAR);
    landAround = Softened(landAround, LAND_AROUND);
    landThere = Softened(landThere, LAND_AROUND);
    // How much a place is a low island's among the banks: near banks that the day map shows green-blue, where its
    // land round it is green rather than a desert's red. The Red Sea's reefs are green-blue in it too, but its
    // shores are sand and rock.
    const auto onBanks = [&](Vector2 flat) {
        if (!maps.relief)
            return 0.0f;
        const Rgb around = landAround.Sample(flat) / std::max(landThere.Sample(flat), 0.05f);
        return std::min(1.6f * bankIsland.Sample(flat), 1.0f) * Ramp(0.07f, 0.02f, around.x - around.y);
    };
    const auto SeaAndShore = [&](Vector3 onBody) {
        Rgb surface = dayLand(onBody);
        if (const float there = landNearThere.Sample(flatOf(onBody)); there > 0.9f)
            surface = Mix(surface, landNear.Sample(flatOf(onBody)) / there, Ramp(0.9f, 0.99f, there));
        // The mask's own texels are some 5 km, and a coast drawn at its middle value steps from one to the next: read
        // over a round patch a texel across, the shore runs on in curves between them.
        // Two rings round it, the outer a texel out, so that the mask's corners are rounded off however its texels
        // lie.
        float water = maps.maps.Sample("_WatermaskTex", onBody).x / 5;
        for (const float near : RoundAbout(maps.maps, "_WatermaskTex", onBody, SHORE_ROUNDING))
            water += near * (1.0f / 15);
        if (water < SHORE_LOW) {
            // Sand and rock are redder than they are blue; the blurred band is not.
            const float blurred = Ramp(0.14f, 0.04f, surface.x - surface.z);
            // A low island or shore, a few metres above the sea among banks whose water the day map shows green-blue,
            // is dark olive scrub and mangrove behind a thin beach of white sand, not bare rock or desert: the
            // Bahamas' cays and Andros; a desert's shore stays sand.
            const Vector2 flat = flatOf(onBody);
            const float low = maps.relief ? lowland.Sample(flat) : 0;
            // Where the day map's own picture is paler than the island round it, the ground is marsh and tidal
            // flats, a paler green cut by creeks, as along Andros' west side: the mask's partly wet texels there,
            // the picture's paler mud.
            const Rgb around = landAround.Sample(flat) / std::max(landThere.Sample(flat), 0.05f);
            const float marsh =
                0.8f * std::max(Ramp(0.045f, 0.17f, water),
                                Ramp(1.15f, 1.45f, Luminance(surface) / std::max(Luminance(around), 0.02f)));
            const Rgb scrub =
                Mix(Mix(LOWLAND_SCRUB, WETLAND, marsh), LOWLAND_SAND, Ramp(SHORE_LOW - 0.12f, SHORE_LOW, water));
            // The banks round it tell such an island from a desert's low shore on a steep coast.
            const float green = onBanks(flat);
            return Mix(Mix(surface, Rgb{1.1f, 0.98f, 0.8f} * (0.92f * Luminance(surface)), blurred), scrub,
                       Engine::Mathf::Lerp(ISLAND_HIGHER, 1, low) * green);
        }
        // The open sea is one smooth deep blue from orbit: the day map's water, mottled by its mosaic and lightened
        // over the shelves its picture was drawn with, is not taken; every sea takes the deep water's own blue.
        Rgb sea = openSea;
        // Towards the Sun's glint, where the water mirrors it to the craft, the sea brightens into a silvery sheen.
        const Vector3 toCraft = (up * (EARTH_RADIUS + ORBIT_HEIGHT) - onBody * EARTH_RADIUS).Normalized();
        const float facing = std::max(Vector3::Dot((toCraft + sunOnBody).Normalized(), onBody), 0.0f);
        sea = sea + Rgb{0.16f, 0.2f, 0.24f} * std::pow(facing, GLINT_SHARPNESS);
        // Over banks and reefs the bottom shows through the clear water: turquoise where it lies some tens of
        // metres down, pale aqua over the sand a few metres under the surface, as the Bahamas' banks and the Red
        // Sea's reefs are seen from orbit. Without the soundings, a narrow fringe of them follows the shore.
        Rgb shallows = Mix(sea, Rgb{0.2f, 0.5f, 0.55f}, 0.45f * Ramp(0.8f, 0.55f, water));
        if (maps.relief) {
            // Over the banks that the soundings and the day map's picture both find, read from their grid.
            const Vector2 flat = flatOf(onBody);
            const float depth = bankDepth.Sample(flat), seen = bankSeen.Sample(flat);
            shallows = Mix(sea, SHALLOWS_DEEP, 0.75f * seen * Ramp(SHALLOWS_DEEPEST, SHALLOWS_MIDDLE, depth));
            shallows = Mix(shallows, SHALLOWS_SAND, 0.65f * seen * Ramp(SHALLOWS_MIDDLE, SHALLOWS_SANDY, depth));
            // The bank is no flat sheet: its sand waves and the channels between them are lighter and darker
            // turquoise, which the day map's picture holds as its water's lighter and darker tones against the
            // bank round them.
            const float tone = waterNear.Sample(flat) / std::max(waterTone.Sample(flat), 0.02f) - 1;
            shallows = shallows * (1 + BANK_TONE * seen * Ramp(SHALLOWS_DEEPEST, SHALLOWS_MIDDLE, depth) *
                                           std::clamp(tone, -0.35f, 0.35f));
            // A fringing reef hugs the coast where the soundings find the shallows along it, as along the Red Sea's
            // shores: a thin line a few kilometres wide, broken where the water deepens or the coral gives out.
            // The soundings' coast lies a little elsewhere than the mask's: their land off the mask's shore is
            // shallows. A broad bank, as the Great Bahama Bank, is no fringe: over it the mask's partly wet texels,
            // far from any shore, would lay the reef's darker teal in blocks.
            const float sounded = maps.relief->DepthAt(onBody);
            const float breaks = Ramp(-0.15f, 0.2f, Noise(onBody * (EARTH_RADIUS / REEF_BREAKS)));
            const float reef = Ramp(REEF_WATER, SHORE_HIGH + 0.05f, water) *
                               Ramp(REEF_DEEPEST, 0.5f * REEF_DEEPEST, sounded) * breaks * (1 - 0.6f * seen) *
                               Ramp(ISLAND_AMONG, 0.5f * ISLAND_AMONG, bankShare.Sample(flat));
            shallows = Mix(shallows, REEF, 0.85f * reef);
        }
        return Mix(surface, shallows,
                   Engine::Mathf::SmoothStep(0, 1, Engine::Mathf::InverseLerp(SHORE_LOW, SHORE_HIGH, water)));
    };
    // Each of the map's texels' ground before its cloud is laid over it, how much of it is land clear of the sea, and
    // how much of the ground the cloud leaves showing.
    Raster<Rgb> groundOnly = Raster<Rgb>::Filled(EARTH_MAP_SIDE, EARTH_MAP_SIDE);
    Raster<float> bare = Raster<float>::Filled(EARTH_MAP_SIDE, EARTH_MAP_SIDE);
    Raster<float> showing = Raster<float>::Filled(EARTH_MAP_SIDE, EARTH_MAP_SIDE);
    // The place on the globe that a point of the map shows.
    const auto bodyAt = [&](Vector2 uv) {
        const Vector2 middle = uv * 2 - Vector2::One();
        const float radius = middle.Magnitude();
        const Vector2 flat = radius > 0 ? middle * (CapRadius(radius) / radius * reachSine) : Vector2{};
        const float across = std::min(flat.Magnitude(), 1.0f);
        return toBody * Vector3{flat.x, std::sqrt(1 - across * across), flat.y};
    };
    const Raster<Rgb> map = Raster<Rgb>::From(EARTH_MAP_SIDE, EARTH_MAP_SIDE, [&](Vector2 uv) {
        const Vector3 onBody = bodyAt(uv);
        // Seen from orbit, clouds have crisp edges and thin veils between them, which the cloud map's soft steps
        // are drawn out to.
        // The cloud map is some 7 km a texel, where from orbit a cloud's edge is ragged and its top grained down to
        // a few hundred metres: the edges are broken up by a finer pattern of their own, most where the cover is
        // partial.
        const float grain = Fractal(onBody * CLOUD_GRAIN, 4, 0.6f);
        // The cloud map is a JPEG's, and a faint patch of cover in it is often one of its square blocks: read over
        // a round patch some blocks across, such a patch is a soft round wisp, and the grain's threshold across
        // its cover, rather than the block's edge, draws its outline. The patch is read no further than the cover
        // itself reaches: round a lone clump the clear sea stays clear, with no pale disc spread from it.
        const float here = maps.maps.Sample("_CloudsTex", onBody).x;
        float around = here / 4;
        for (const float near : RoundAbout(maps.maps, "_CloudsTex", onBody, CLOUD_SOFTENING))
            around += near / 16;
        const float thin = Ramp(3 * CLOUD_THINNEST, CLOUD_THINNEST, here);
        float coarse = Engine::Mathf::Lerp(here, std::min(around, here), thin);
        // The map's thinnest cover, a faint veil over wide stretches of open sea, is no cloud that the eye tells from
        // orbit: under the grain it would mottle the sea like static. It fades out, and the grain breaks up only
        // the edges of the clouds that are there, a thin cloud's most: its cover is cut at a threshold that the
        // grain moves, so that it falls apart into clumps and wisps with no trace of the cell it was read from.
        const float edged = coarse + CLOUD_BREAKUP * grain * Ramp(2 * CLOUD_THINNEST, 4 * CLOUD_THINNEST, coarse) *
                                         Ramp(0.9f, 0.4f, coarse);
        const float kept = edged * Ramp(CLOUD_THINNEST, 2 * CLOUD_THINNEST, edged);
        const float broken = Engine::Mathf::Clamp01(kept + 0.9f * grain * kept * (1 - kept) *
                                                               Ramp(2.5f * CLOUD_THINNEST, 4 * CLOUD_THINNEST, coarse));
        // A thin patch of cover in the map, a pale translucent veil as it stands, is fair-weather cumulus seen from
        // orbit: ragged clusters of small white clouds, as many as the cover is thick, with clear air between them
        // and no soft outline round the patch. The grain picks which of its places are cloud. Its gaps are as small
        // as a texel or two, where the cloud's white stands beside the darkest ground: read at a single point of
        // each texel, a gap between two of them would be a black dot amid the white and a cloud's edge a dither.
        // What share of the texel the clouds cover is read instead, at points spread over it.
        const float share = CLOUD_CLUMP_SHARE * Ramp(CLOUD_THINNEST, CLOUD_CLUMPED, coarse);
        float clumps = 0;
        if (share > 0)
            for (const Vector2 within : CLOUD_CLUMP_READS) {
                const float picked =
                    Engine::Mathf::Clamp01(0.5f + 0.9f * Fractal(bodyAt(uv + within * (1.0f / EARTH_MAP_SIDE)) *
                                                                     (CLOUD_GRAIN * CLOUD_CLUMP_FINER),
                                                                 CLOUD_CLUMP_OCTAVES, 0.7f));
                clumps += share * Ramp(1 - share - CLOUD_CLUMP_EDGE, 1 - share + CLOUD_CLUMP_EDGE, picked) /
                          float(std::size(CLOUD_CLUMP_READS));
            }
        // Over land the gaps in a field of them are no clear air, where the darkest forest would show as black pits
        // between the white tops, but the thinner cloud round them, the ground seen dimly through it, the thicker the
        // closer the clumps stand; over the sea they stay clear, so that round a lone clump the sea keeps no pale disc.
        const float overLand = 1 - Ramp(SHORE_LOW - 0.2f, SHORE_LOW, maps.maps.Sample("_WatermaskTex", onBody).x);
        const float covered = share > 0 ? clumps / share : 0;
        const float gaps = CLOUD_GAPS_VEILED * overLand * share / CLOUD_CLUMP_SHARE;
        const float cloud = Engine::Mathf::Lerp(Engine::Mathf::Lerp(gaps, CLOUD_CLUMP_WHITE * share, covered), broken,
                                                Ramp(CLOUD_CLUMPED, CLOUD_CLUMPED + 0.1f, coarse));
        // The maps are some 5 km a texel, and the finer relief some 3.7 km: under the scene's Sun, as the solar
        // system lights its close-ups, each ridge and valley has its lit and its shaded side.
        const Vector2 grid = flatOf(onBody);
        // A low island among the banks, as Andros, is flat from orbit: its scrub shows no ridges, and the relief's
        // metre steps and JPEG blocks over it are no hills.
        const float islandFlat = maps.relief ? onBanks(grid) * lowland.Sample(grid) : 0;
        const float dry =
            (1 - Ramp(SHORE_LOW - 0.2f, SHORE_LOW, maps.maps.Sample("_WatermaskTex", onBody).x)) * (1 - islandFlat);
        const float relief = maps.relief && dry > 0 ? dry * maps.relief->ShadeAt(onBody, sunOnBody) : 0;
        // The colour tiles are made from a picture some 15 km a texel, where the relief holds the land's own detail
        // at 3.7: from orbit a range's ridges are darker rust and brown than the plain, its rock bare, and its
        // valleys and wadis paler with the sand washed into them. The land is tinted by how far it stands above or
        // lies below its surroundings, in its own hue.
        // The relief's JPEG rings by a grey or two, some tens of metres on a plateau: a rise or a dip shallower than
        // that is no ridge or wadi, and left out, so that the plain is not dotted with them.
        const float rawRise = maps.relief && dry > 0 ? dry * maps.relief->RiseAt(onBody) : 0;
        const float rise = std::copysign(std::max(std::abs(rawRise) - RISE_NOISE, 0.0f), rawRise);
        const float broad = maps.relief && dry > 0 ? dry * broadRise.Sample(grid) : 0;
        const float low = maps.relief && dry > 0 ? lowland.Sample(grid) : 0;
        Rgb land = SeaAndShore(onBody);
        const float inland = dry * Ramp(0.5f, 0.9f, landThere.Sample(grid));

        if (inland > 0) {
            const Rgb around = landAround.Sample(grid) / std::max(landThere.Sample(grid), 0.05f);
            // The day map's mosaic keeps wisps of haze over the desert, paler and bluer than the sand round them: no
            // ground of the land's own, they are not drawn out but take the land's colour round them.
            const float hazy = Ramp(0.1f, 0.04f, land.x - land.z) * Ramp(0, 0.08f, Luminance(land) - Luminance(around));
            land = Mix(land, around, inland * hazy);
            land = Vector3::Max(Grey(0), around + (land - around) * (1 + LAND_CONTRAST * inland));
        }
        // Land a few metres above the sea is flat: no ridges.
        const float rock = (1 - low) * std::max(RANGE_DARKEST * Engine::Mathf::SmoothStep(0, 1, rise / RANGE_RISE),
                                                BROAD_DARKEST * Engine::Mathf::SmoothStep(0, 1, broad / BROAD_RISE)),
                    sand = WADI_LIGHTEST * Engine::Mathf::SmoothStep(0, 1, -rise / WADI_DEPTH);
        // The day map's picture is a mosaic washed out towards grey: from orbit the deserts are a deeper tan and
        // orange, the scrub and forests a deeper green, than its pale beige and olive.
        // The reddest of the sands, the dune seas, deeper still: orange beside the paler gravel plains.
        const float redness = Ramp(0.07f, 0.2f, land.x - land.z), dunes = DUNES_DEEPER * redness;
        Rgb deeper = Mix(Grey(Luminance(land)), land, 1 + LAND_DEEPER + dunes) *
                     (1 - 0.5f * LAND_DEEPER - DUNES_DARKER * redness);
        deeper = Mix(deeper, Vector3::Scale(deeper, DUNES_TINT), 0.6f * redness);
        // The day map's darker and paler patches, against the land round them: the harrat's black basalt and the
        // ranges darker, the gravel plains paler.
        if (inland > 0) {
            const Rgb around = landAround.Sample(grid) / std::max(landThere.Sample(grid), 0.05f);
            const float against = (Luminance(land) - Luminance(around)) / std::max(Luminance(around), 0.05f);
            // Their edges are crisp from orbit, where the day map's picture blurs them over a texel or two: the
            // change is drawn over a narrow span of its tones rather than along all of them.
            const float darker = Engine::Mathf::SmoothStep(0, 1, Engine::Mathf::InverseLerp(-0.05f, -0.3f, against)),
                        paler = Engine::Mathf::SmoothStep(0, 1, Engine::Mathf::InverseLerp(0.05f, 0.3f, against));
            deeper = deeper * (1 + inland * 0.5f * (PALE_LIGHTER * paler - DARK_DEEPER * darker));
        }
        const Rgb rich = Mix(land, deeper, dry);
        const Rgb tinted = Mix(rich, Rgb{rich.x * 0.8f, rich.y * 0.68f, rich.z * 0.6f}, rock) * (1 + sand);
        // Below the relief's texels the land has a grain of its own, ridges and gullies lit on one side and shaded
        // on the other, strongest in the ranges and faint on the plains; none at sea.
        float landGrain = 0;
        if (dry > 0) {
            const Vector3 sunFlat = sunOnBody - onBody * Vector3::Dot(sunOnBody, onBody);
            const Vector3 step = sunFlat.Normalized() * (GRAIN_STEP / EARTH_RADIUS);
            const float slope = (LandGrain(onBody + step) - LandGrain(onBody - step)) * (GRAIN_BROADEST / GRAIN_STEP);
            const float rough = Engine::Mathf::SmoothStep(0, 1, std::abs(rise) / RANGE_RISE + 4 * std::abs(relief));
            // Bare rock is dark: its sunward slopes brighten it a little, its far ones shade it deeply, so that a range
            // reads as rugged dark ridges rather than glittering crumbs.
            const float lit = std::tanh(slope);
            // Land a few metres above the sea is flat: little grain.
            landGrain = dry * (lit > 0 ? GRAIN_SUNWARD * lit : lit) *
                        Engine::Mathf::Lerp(GRAIN_PLAIN, GRAIN_RANGES, rough) * (1 - 0.8f * low);
        }
        const Rgb surface = tinted * (1 + relief + landGrain);
        const float veil = 0.4f * Engine::Mathf::SmoothStep(0, 1, Engine::Mathf::InverseLerp(0.3f, 0.6f, cloud)) +
                           0.55f * Engine::Mathf::Clamp01(cloud);
        const std::size_t texel =
            std::size_t(std::min(int(uv.y * EARTH_MAP_SIDE), EARTH_MAP_SIDE - 1)) * EARTH_MAP_SIDE +
            std::size_t(std::min(int(uv.x * EARTH_MAP_SIDE), EARTH_MAP_SIDE - 1));
        groundOnly.values[texel] = surface;
        bare.values[texel] = dry;
        showing.values[texel] = 1 - veil;
        return Mix(surface, Grey(0.93f), veil);
    });
    // Coasts and wadis are brought out a little against their surroundings, as the eye sees them from orbit, but
    // never beyond the lightest and darkest of the texels round each: a coast keeps its edge without a pale fringe
    // along the shore or a dark one off it.
    const Raster<Rgb> soft = map.Blurred(SHARPEN_CELLS);
    Raster<Rgb> sharp = map;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            Rgb low = Grey(1), high = Grey(0);
            for (int j = -SHARPEN_REACH; j <= SHARPEN_REACH; ++j)
                for (int i = -SHARPEN_REACH; i <= SHARPEN_REACH; ++i) {
                    const Rgb near = map.At(std::clamp(x + i, 0, map.width - 1), std::clamp(y + j, 0, map.height - 1));
                    low = Vector3::Min(low, near);
                    high = Vector3::Max(high, near);
                }
            const Rgb here = map.At(x, y);
            sharp.At(x, y) = Vector3::Max(low, Vector3::Min(high, here + (here - soft.At(x, y)) * SHARPEN));
        }
    // The land's own patches a few kilometres across, its lava fields, dune bands and wadis, stand out against the
    // land round them as crisply as photographs from orbit show them: drawn out on the ground alone, against the land
    // round it, so that a coast casts no fringe on the ground beside it; and under the clouds, so that the ground
    // seen between small cumulus is drawn out against the ground round it rather than against the white tops, which
    // would drive it to black dots, and shows only as much as the cloud leaves showing.
    {
        Raster<Rgb> weighted = groundOnly;
        for (std::size_t i = 0; i < weighted.values.size(); ++i)
            weighted.values[i] = weighted.values[i] * bare.values[i];
        const Raster<Rgb> landSoft = Softened(weighted, CLARITY_REACH);
        const Raster<float> landThere = Softened(bare, CLARITY_REACH);
        for (std::size_t i = 0; i < sharp.values.size(); ++i) {
            const float there = landThere.values[i];
            if (there < 0.05f || bare.values[i] <= 0)
                continue;
            const Rgb here = groundOnly.values[i], around = landSoft.values[i] / there;
            const Rgb drawnOut =
                Vector3::Max(Grey(0), here + (here - around) * (CLARITY * bare.values[i] * Ramp(0.05f, 0.5f, there)));
            sharp.values[i] = Vector3::Max(Grey(0), sharp.values[i] + (drawnOut - here) * showing.values[i]);
        }
    }
    MeshData ground;
    // Rows close enough that the map's uneven spacing is followed between them.
    AddGrid(ground, 128, 48, [&](Vector2 at) {
        const Vector3 direction = FromNadir(at.y * reach, at.x * 360);
        return Vertex{centre + direction * radius, direction, uvOf(direction)};
    });
    // Near the limb the ground is seen through more and more air, which the glow over it lays its own light on:
    // it fades, so that the limb's edge is a soft meeting of haze and air, not a bright line that steps along the
    // pixels.
    for (const Vector3 vertex : ground.vertices) {
        const float polar =
            std::acos(std::clamp((vertex - centre).Normalized().y, -1.0f, 1.0f)) * Engine::Mathf::RAD_TO_DEG;
        const float fade = Ramp(limb - LIMB_FADE, limb, polar);
        const float light = Engine::Mathf::Lerp(1, LIMB_LIGHT, fade);
        // The air it is seen through takes the reds first: the ground blues as it dims.
        ground.colors.push_back(Color32::From(WithAlpha(Rgb{1 - 0.25f * fade, 1 - 0.12f * fade, 1} * light, 1)));
    }
    bundle.AddMesh("EarthBelow", ground);
    bundle.AddPhoto("EarthBelow", ToImage(sharp));
    // The cities' lights on the night side, in a map of their own laid as the day map is.
    bundle.AddTexture("EarthLights", ToImage(NightLights(maps.cities, [&](Vector2 uv) {
                          const Vector2 middle = uv * 2 - Vector2::One();
                          const float out = middle.Magnitude();
                          const Vector2 flat = out > 0 ? middle * (CapRadius(out) / out * reachSine) : Vector2{};
                          const float across = std::min(flat.Magnitude(), 1.0f);
                          return toBody * Vector3{flat.x, std::sqrt(1 - across * across), flat.y};
                      })));
    bundle.AddMaterial("EarthBelow", {{"shader", "Lit/EarthBelow"},
                                      {"textures", {{"_MainTex", "EarthBelow"}, {"_LightsTex", "EarthLights"}}}});
    root["children"].push_back(Drawn("EarthBelow", "EarthBelow"));

    // The air over the limb: a glowing skirt that starts just inside it, held clear of the ground, and rises into
    // the dark above it. Its low rows lie 2 km over the ground, so that the line of sight that grazes the limb passes
    // through them where they are already bright (160 km short of the limb, a 2 km rise): the haze is laid over the
    // ground's edge, and no dark gap is left between the ground and the glowing air.
    struct Step {
        float polar, height;
        Rgb color;
    };
    const Rgb air{0.3f, 0.52f, 1.0f}, haze{0.5f, 0.62f, 0.9f};
    // The air is brightest a little above the ground's edge, which meets it where it is still rising, so that the
    // edge is lost in the haze rather than drawn as a line; over the ground the haze is paler, whiter than the air.
    const Step steps[] = {
        {limb - 5, 2, Grey(0)}, {limb - 2.5f, 2, haze * 0.45f}, {limb, 2, Mix(haze, air, 0.5f) * 0.7f},
        {limb, 10, air * 0.9f}, {limb, 25, air * 0.55f},        {limb, 60, air * 0.18f},
        {limb, 130, Grey(0)}};
    const int rows = int(std::size(steps)) - 1;
    MeshData glow;
    AddGrid(glow, 192, rows, [&](Vector2 at) {
        const Step& step = steps[std::lround(at.y * rows)];
        const Vector3 direction = FromNadir(step.polar, at.x * 360);
        return Vertex{centre + direction * (EARTH_RADIUS + step.height) * scale, direction, {at.x, step.height}};
    });
    for (int row = 0; row <= rows; ++row)
        glow.colors.insert(glow.colors.end(), 193, Color32::From(WithAlpha(steps[row].color, 1)));
    bundle.AddMesh("EarthAir", glow);
    bundle.AddMaterial("EarthAir", {{"shader", "Unlit/EarthAir"}});
    root["children"].push_back(Drawn("EarthAir", "EarthAir"));
}

Engine::MeshData FarGround(const Terrain& ground, float radius, float reach, Rgb colour, float swell,
                           const std::function<float(Vector2)>& apron) {
    // Every fourth of the square's edge lines: the ring starts a little inside the edge and a little lower, under
    // the square's own ground, so that it meets it without a crack wherever the two differ between those lines.
    constexpr int EVERY = 4, ROWS = 12;
    constexpr float INSIDE = 1, BELOW = 0.1f;
    const std::vector<float>& lines = ground.MeshLines();
    const float half = ground.Size() / 2;
    std::vector<Vector2> edge;
    const int count = int(lines.size()) - 1;
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < count; i += EVERY) {
            const float along = lines[std::size_t(i)];
            const Vector2 point = side == 0   ? Vector2{along, -half}
                                  : side == 1 ? Vector2{half, along}
                                  : side == 2 ? Vector2{-along, half}
                                              : Vector2{-half, -along};
            edge.push_back(point);
        }
    const auto heightAt = [&](Vector2 start, Vector2 at) {
        // Rolling ground rises out of the level edge, more the further out it lies; the body's curve takes it down.
        const float beyond = std::min(Vector2::Distance(at, start), swell);
        const float rolling = 0.012f * beyond * Fractal(Vector3{at.x, 0, at.y} / 300, 3);
        return ground.HeightAt(start) + rolling + (apron ? apron(at) : 0) -
               (at.SqrMagnitude() - start.SqrMagnitude()) / (2 * radius);
    };
    MeshData mesh;
    const auto columns = int(edge.size());
    for (int row = 0; row <= ROWS; ++row) {
        // Rows close together at the edge, where the eye sees the ground's shape, and far apart out to the horizon.
        const float t = std::pow(float(row) / ROWS, 2.2f);
        for (int column = 0; column < columns; ++column) {
            const Vector2 start = edge[std::size_t(column)], out = start.Normalized();
            const Vector2 inner = start - out * INSIDE;
            const Vector2 at = inner + out * ((reach - inner.Magnitude()) * t);
            const float height = row == 0 ? ground.HeightAt(inner) - BELOW : heightAt(start, at);
            const float step = 0.5f + 0.02f * Vector2::Distance(at, start);
            const float dx = heightAt(start, at + Vector2{step, 0}) - heightAt(start, at - Vector2{step, 0});
            const float dz = heightAt(start, at + Vector2{0, step}) - heightAt(start, at - Vector2{0, step});
            mesh.vertices.push_back({at.x, height, at.y});
            mesh.normals.push_back(Vector3{-dx, 2 * step, -dz}.Normalized());
            mesh.uv.push_back(at / FAR_GRAIN);
            mesh.colors.push_back(Color32::From(WithAlpha(colour, 1)));
        }
    }
    std::vector<std::uint32_t> triangles;
    for (int row = 0; row < ROWS; ++row)
        for (int column = 0; column < columns; ++column) {
            const auto at = [&](int r, int c) { return std::uint32_t(r * columns + (c % columns)); };
            triangles.insert(triangles.end(), {at(row, column), at(row + 1, column), at(row, column + 1)});
            triangles.insert(triangles.end(), {at(row, column + 1), at(row + 1, column), at(row + 1, column + 1)});
        }
    // Wound as the ground's own, which faces up.
    const auto facing = [](const MeshData& of, const std::vector<std::uint32_t>& list) {
        const Vector3 a = of.vertices[list[0]], b = of.vertices[list[1]], c = of.vertices[list[2]];
        return Vector3::Cross(b - a, c - a).y > 0;
    };
    if (facing(mesh, triangles) != facing(ground.Mesh(), ground.Mesh().subMeshes.front()))
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
            std::swap(triangles[i + 1], triangles[i + 2]);
    mesh.subMeshes.push_back(std::move(triangles));
    return mesh;
}

Vector3 SaturnDirection(Vector3 toCamera, Vector3 up) {
    const Vector3 forward = -toCamera.Normalized();
    const Vector3 right = Vector3::Cross(up, forward).Normalized();
    return (forward + up * 0.2f + right * 0.3f).Normalized();
}

void AddSaturnBeyond(BundleWriter& bundle, nlohmann::ordered_json& root, const Raster<Rgb>& map,
                     const Engine::Image& rings, Vector3 toCamera, Vector3 up, float distance, Rgb light,
                     Vector3 toSun) {
    const Vector3 along = SaturnDirection(toCamera, up);
    const Vector3 centre = along * distance;
    const float radius = distance * std::sin(SATURN_SEEN * DEG_TO_RAD);
    // The north pole leans towards the camera, so that the rings open, and a little to one side.
    const float open = RINGS_OPEN * DEG_TO_RAD;
    const Vector3 pole = Quaternion::AngleAxis(RINGS_ROLL, along) * (up * std::cos(open) - along * std::sin(open));
    const Quaternion turn = Quaternion::FromToRotation(Vector3::Up(), pole.Normalized());

    const float squash = 1 - SATURN_FLATTENING;
    const Vector3 sun = toSun.Normalized(), axis = pole.Normalized();
    // How much of the Sun's light the rings let through at a distance from Saturn's middle, in scene units. The rings'
    // opacity is as the camera sees them, opened by `RINGS_OPEN`; the sunlight crosses them at its own slant, through
    // as much more of them as it is lower over their plane, so that the dense B ring's shadow on the globe is the
    // near-black band of the photographs, the thinner rings' shadows greyer.
    const float sunOver = std::max(std::abs(Vector3::Dot(toSun.Normalized(), pole.Normalized())), 0.05f);
    const float slant = std::min(std::sin(RINGS_OPEN * DEG_TO_RAD) / sunOver, 6.0f);
    const auto ringsLet = [&](float reach) {
        const float f = (reach / radius * SATURN_RADIUS - RINGS_INNER) / (RINGS_OUTER - RINGS_INNER);
        if (f < 0 || f > 1 || rings.width < 1)
            return 1.0f;
        const Engine::Color32 c = rings.At(std::min(int(f * float(rings.width)), rings.width - 1), rings.height / 2);
        return std::max(std::pow(1 - 0.98f * float(c.a) / 255, slant), 0.06f);
    };
    // The rings' shadow on the globe, in its map: from each place on the globe, towards the Sun, through the rings'
    // plane. The globe holds still, so its map can hold it. The shadow runs on past the terminator, where the globe's
    // light fades over the mesh's last lit vertices: cut there, the unshadowed map showed as a lit wedge beside it.
    const Quaternion untilt = Quaternion::Inverse(turn);
    Raster<Rgb> shaded = map;
    for (int y = 0; y < shaded.height; ++y)
        for (int x = 0; x < shaded.width; ++x) {
            const Vector3 d =
                DirectionOf(Vector2{(float(x) + 0.5f) / float(shaded.width), (float(y) + 0.5f) / float(shaded.height)});
            const Vector3 place = centre + turn * Vector3{d.x, d.y * squash, d.z} * radius;
            const float across = Vector3::Dot(sun, axis);
            if (std::abs(across) < 1e-4f)
                continue;
            const float t = Vector3::Dot(centre - place, axis) / across;
            if (t > 0)
                shaded.At(x, y) = shaded.At(x, y) * ringsLet((place + sun * t - centre).Magnitude());
        }
    // The globe's shadow on the rings, in their vertices' colours: how near the line to the Sun passes the squashed
    // globe's middle, in its radii. The light falls off over a narrow band round the edge, a few vertices wide, so
    // that the edge runs smoothly across the rings' grid rather than in steps from one vertex to the next.
    const auto globesShadow = [&](Vector3 place) {
        const auto local = [&](Vector3 v) {
            const Vector3 l = untilt * v;
            return Vector3{l.x, l.y / squash, l.z};
        };
        const Vector3 o = local(place - centre) / radius, d = local(sun);
        const float a = Vector3::Dot(d, d), b = Vector3::Dot(o, d);
        if (b >= 0)
            return 0.0f;
        const float miss = std::sqrt(std::max(Vector3::Dot(o, o) - b * b / a, 0.0f));
        return Ramp(1 + SHADOW_EDGE, 1 - SHADOW_EDGE, miss);
    };
    MeshData globe = GlobeMesh(96, 48);
    for (std::size_t i = 0; i < globe.vertices.size(); ++i) {
        const Vector3 v = globe.vertices[i], n = globe.normals[i];
        globe.vertices[i] = centre + turn * Vector3{v.x, v.y * squash, v.z} * radius;
        globe.normals[i] = (turn * Vector3{n.x, n.y / squash, n.z}).Normalized();
    }
    AddGlobe(bundle, root, "Saturn", std::move(globe), shaded, "Lit/Diffuse");

    const auto [first, second] = Across(pole.Normalized());
    MeshData ring;
    // Fine enough that the globe's shadow, laid in the vertices' colours, has a clean edge across the rings.
    AddGrid(ring, RING_COLUMNS, RING_ROWS, [&](Vector2 at) {
        const float angle = at.x * 2 * PI;
        const float reach = Mix(RINGS_INNER, RINGS_OUTER, at.y) / SATURN_RADIUS * radius;
        return Vertex{centre + (first * std::cos(angle) + second * std::sin(angle)) * reach, pole, {at.y, 0.5f}};
    });
    for (const Vector3 vertex : ring.vertices) {
        const auto lit = std::uint8_t(std::lround(255 - 230 * globesShadow(vertex)));
        ring.colors.push_back(Color32{lit, lit, lit, 255});
    }
    bundle.AddMesh("SaturnRings", ring);
    bundle.AddTexture("SaturnRings", rings);
    bundle.AddMaterial("SaturnRings",
                       {{"shader", "Unlit/Transparent"},
                        {"textures", {{"_MainTex", "SaturnRings"}}},
                        {"values", {{"_Color", nlohmann::ordered_json::array({light.x, light.y, light.z, 1})}}}});
    root["children"].push_back(Drawn("SaturnRings", "SaturnRings"));
}

namespace {

using Sky = std::array<double, 3>;

Sky operator+(Sky a, Sky b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Sky operator*(Sky a, double f) {
    return {a[0] * f, a[1] * f, a[2] * f};
}
double Dot(Sky a, Sky b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Sky Cross(Sky a, Sky b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Sky Unit(Sky a) {
    return a * (1 / std::sqrt(Dot(a, a)));
}
/// Both angles in radians.
Sky FromAngles(double longitude, double latitude) {
    return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude), std::sin(latitude)};
}
/// From the ecliptic of J2000 to its equator.
Sky EclipticToEquator(Sky e) {
    const double tilt = Orvane::Astronomy::AstroConstants::J2000_OBLIQUITY_RAD;
    return {e[0], e[1] * std::cos(tilt) - e[2] * std::sin(tilt), e[1] * std::sin(tilt) + e[2] * std::cos(tilt)};
}

constexpr double EARTH_EQUATOR_KM = 6378.137, MOON_RADIUS_KM = 1737.4;
/// The cloud map's cover below which the Earth over the Moon is clear, from which it is all cloud, and the clouds'
/// white; how bright its sunlit face is drawn, beside the Moon's ground, lit as brightly, that reflects half as much.
constexpr float EARTH_CLOUD_THINNEST = 0.15f, EARTH_CLOUD_THICK = 0.65f, EARTH_CLOUD_WHITE = 0.92f;
constexpr float EARTH_SUNLIT = 1.5f;

/// What the sky over a place on the Moon holds at a Julian date, in the J2000 equator's axes: the ways to the Sun and
/// to the Earth's middle (in kilometres), and the place's east, north and up.
struct MoonSky {
    Sky toSun, toEarth, east, north, up;
};

MoonSky SkyOverMoon(double jd, double latitude, double longitude, const Orvane::Astronomy::Orbit& earthOrbit,
                    const Orvane::Astronomy::IAURotationModel& moonSpin) {
    namespace Astro = Orvane::Astronomy::AstroConstants;
    constexpr double DEG = std::numbers::pi / 180;
    // The theory's axes are (x, z, -y) of the ecliptic of J2000, in astronomical units.
    const auto earth = earthOrbit.positionAtTime(jd);
    const Sky sunSeen = Sky{earth.x, -earth.z, earth.y} * -Astro::KM_PER_AU;
    // The Moon's longitude is of the ecliptic of date: back to J2000 by the general precession since.
    const double centuries = (jd - Astro::J2000) / Astro::DAYS_PER_CENTURY;
    const auto moon = Orvane::Astronomy::LunarElp82Orbit::GetElp82bSphericalCoor(centuries);
    const double precession = (5028.796195 * centuries + 1.1054348 * centuries * centuries) / 3600 * DEG;
    const Sky moonSeen = FromAngles(moon.x - precession, moon.y) * (moon.z * Astro::KM_PER_AU);

    const double days = jd - Astro::J2000;
    const auto pole = moonSpin.Pole(days);
    const Sky axis = FromAngles(pole.ra * DEG, pole.dec * DEG);
    const Sky node{-std::sin(pole.ra * DEG), std::cos(pole.ra * DEG), 0};
    const double meridian = moonSpin.Meridian(days) * DEG;
    const Sky x = node * std::cos(meridian) + Cross(axis, node) * std::sin(meridian), y = Cross(axis, x);
    const double lat = latitude * DEG, lon = longitude * DEG;
    MoonSky sky;
    sky.up = (x * std::cos(lon) + y * std::sin(lon)) * std::cos(lat) + axis * std::sin(lat);
    sky.east = x * -std::sin(lon) + y * std::cos(lon);
    sky.north = Cross(sky.up, sky.east);
    sky.toSun = Unit(EclipticToEquator(sunSeen + moonSeen * -1));
    sky.toEarth = EclipticToEquator(moonSeen * -1) + sky.up * -MOON_RADIUS_KM;
    return sky;
}

/// A direction of the equator's axes as the place's east, up and north.
Vector3 Local(const MoonSky& sky, Sky v) {
    return {float(Dot(v, sky.east)), float(Dot(v, sky.up)), float(Dot(v, sky.north))};
}

} // namespace

EarthAbove EarthOverMoon(double latitude, double longitude, double landed, Vector3 toSun) {
    const auto earthOrbit = Orvane::Astronomy::VSOP87Orbits::CreateVSOP87Orbit("vsop87-earth");
    if (!earthOrbit)
        throw std::runtime_error("there is no theory of the Earth's motion");
    const auto moonSpin = Orvane::Astronomy::IAULunarRotationModel();
    const double wanted = toSun.Normalized().y;
    const auto sunHeight = [&](double jd) {
        const MoonSky sky = SkyOverMoon(jd, latitude, longitude, *earthOrbit, moonSpin);
        return Dot(sky.toSun, sky.up);
    };
    // The Sun climbs some 12 degrees a day there: an hour's steps, then halving.
    constexpr double STEP = 1.0 / 24, LONGEST = 15;
    double early = landed, late = landed;
    if (sunHeight(landed) < wanted) {
        while (sunHeight(late) < wanted && late - landed < LONGEST)
            early = late, late += STEP;
        for (int i = 0; i < 40; ++i) {
            const double middle = (early + late) / 2;
            (sunHeight(middle) < wanted ? early : late) = middle;
        }
    }
    const double jd = late;
    const MoonSky sky = SkyOverMoon(jd, latitude, longitude, *earthOrbit, moonSpin);
    // The scene's axes: the place's east, up and north, turned about the vertical to put the Sun where it has it.
    const Vector3 sunHere = Local(sky, sky.toSun);
    const Quaternion turn = Quaternion::FromToRotation(Vector3{sunHere.x, 0, sunHere.z}.Normalized(),
                                                       Vector3{toSun.x, 0, toSun.z}.Normalized());
    const auto scene = [&](Sky v) { return (turn * Local(sky, v)).Normalized(); };
    // The Earth's prime meridian stands at Greenwich's sidereal time from the March equinox, about its pole, which
    // leans from the J2000 pole by a fifth of a degree at most over these decades.
    const double sidereal =
        (280.46061837 + 360.98564736629 * (jd - Orvane::Astronomy::AstroConstants::J2000)) * std::numbers::pi / 180;
    EarthAbove earth;
    earth.direction = scene(sky.toEarth);
    earth.radius = float(std::asin(EARTH_EQUATOR_KM / std::sqrt(Dot(sky.toEarth, sky.toEarth))));
    earth.greenwich = scene({std::cos(sidereal), std::sin(sidereal), 0});
    earth.east = scene({-std::sin(sidereal), std::cos(sidereal), 0});
    earth.north = scene({0, 0, 1});
    earth.date = jd;
    return earth;
}

void AddEarthAbove(BundleWriter& bundle, nlohmann::ordered_json& root, const Raster<Rgb>& day,
                   const Raster<Rgb>& clouds, const EarthAbove& earth, float distance, Vector3 toSun) {
    // Its own axes: the globe's x towards the prime meridian, y to the north pole and z to 90 degrees east.
    const auto place = [&](Vector3 v) { return earth.greenwich * v.x + earth.north * v.y + earth.east * v.z; };
    // The day map under its clouds, lit as the Sun lights it from where it stands in the scene: the Earth and the Sun
    // hold still in the Moon's sky, so its picture holds its day side and its night. From so far off its clouds are
    // the brightest of it, white swirls over the deep blue sea, as in the crews' photographs; its night side is
    // black, and its terminator a soft band of a few degrees.
    const Vector3 sun = toSun.Normalized();
    Raster<Rgb> map = day;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            // The map's first row is its north, where the globe's texture coordinates run up from the south.
            const Vector2 uv{(float(x) + 0.5f) / float(map.width), 1 - (float(y) + 0.5f) / float(map.height)};
            const float cover = clouds.At(x * clouds.width / map.width, y * clouds.height / map.height).x;
            const float c = Ramp(EARTH_CLOUD_THINNEST, EARTH_CLOUD_THICK, cover);
            const Rgb albedo = map.At(x, y) * (1 - c) + Grey(EARTH_CLOUD_WHITE) * c;
            const float lit = Vector3::Dot(place(DirectionOf(uv)), sun);
            map.At(x, y) = albedo * (EARTH_SUNLIT * std::max(lit, 0.0f) * Ramp(-0.03f, 0.06f, lit));
        }
    const Vector3 centre = earth.direction * distance;
    const float radius = distance * std::tan(earth.radius);
    MeshData globe = GlobeMesh(48, 24);
    for (std::size_t i = 0; i < globe.vertices.size(); ++i) {
        globe.vertices[i] = centre + place(globe.vertices[i]) * radius;
        globe.normals[i] = place(globe.normals[i]).Normalized();
    }
    AddGlobe(bundle, root, "Earth", std::move(globe), map, "Unlit/Texture");
}

} // namespace Bake
