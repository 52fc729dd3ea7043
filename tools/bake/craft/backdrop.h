/// The bodies that a spacecraft scene shows around its craft: the Earth's limb below a satellite, and Saturn with its
/// rings behind a craft that visits it. They are drawn smaller than life and nearer, within the camera's reach, but
/// at the size that they have in the craft's sky; the camera stays so close to the craft that they barely shift.
#pragma once

#include "bake/bundles/bundle_writer.h"
#include "bake/craft/craft_model.h"
#include "bake/craft/terrain.h"
#include "bake/framework/settings.h"
#include "bake/imaging/raster.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <tuple>

namespace Bake {

/// A body's tiled maps, as the solar system streams them for its close-ups: for each face of a cube and each texture,
/// a quad-tree of JPEG tiles, of which only the finest level is read.
class TiledMaps {
public:
    /// The ".index" and ".data" files of a pack; throws when they do not hold one.
    TiledMaps(Engine::Bytes index, Engine::Bytes data);

    /// The texture `type` ("_MainTex", "_CloudsTex") at a direction from the body's centre, in its axes: bilinear
    /// across its finest tiles.
    Rgb Sample(const std::string& type, Vector3 direction) const;

private:
    const Engine::Image& Tile(std::size_t type, int face, int column, int row) const;

    int _maxLevel = 0, _faces = 0;
    std::vector<std::string> _types;
    std::vector<std::pair<std::int64_t, std::int64_t>> _entries;
    Engine::Bytes _data;
    mutable std::map<std::tuple<std::size_t, int, int, int>, Engine::Image> _tiles;
};

/// The Earth's heights round the point under a craft in orbit, from relief tiles twice as fine as those that the
/// globe's maps are made from: some 3.7 km a texel, where the maps have 7.4.
class FineRelief {
public:
    /// The tiles it reads for the ground in sight of a craft over `below`, all of which must be there.
    static std::vector<Path> Tiles(GroundBelow below);
    explicit FineRelief(const std::vector<Path>& tiles);

    /// How much brighter or darker than level ground the slopes at `direction` are lit by a Sun towards `toSun`,
    /// both in the globe's axes, as a share of the level ground's light: a hill's sunward face above 0, its far face
    /// below. 0 at sea, or where no tile covers it.
    float ShadeAt(Vector3 direction, Vector3 toSun) const;
    /// How far the ground at `direction` stands above (above 0) or lies below (below 0) the ground round it some
    /// ten kilometres out, in kilometres: a range's ridges above, its valleys and wadis below. 0 at sea, or where no
    /// tile covers it.
    float RiseAt(Vector3 direction) const;
    /// How deep the sea is at `direction`, in kilometres, from the tiles' soundings below their sea level: 0 on land
    /// or where no tile covers it, and 0 too on a bank so shallow that the tiles' noise lifts it above the sea.
    float DepthAt(Vector3 direction) const;
    /// How high the ground at `direction` stands above the tiles' sea level, in kilometres: 0 at or below it, or
    /// where no tile covers it.
    float HeightAt(Vector3 direction) const;

private:
    /// The tiles' level at a place, read smoothly across their texels and their edges.
    std::optional<float> LevelAt(float latitude, float longitude) const;
    std::optional<float> TexelAt(int column, int row) const;

    std::map<std::pair<int, int>, Engine::Image> _tiles;
};

/// A city whose lights show on the Earth's night side: where it is, in degrees, and how many live in it.
struct NightCity {
    std::string name;
    float latitude = 0, longitude = 0, people = 0;
};

/// The cities of a recipe of lines "name; latitude; longitude; people", with # comments.
std::vector<NightCity> ReadNightCities(const Path& file);

/// The cities' lights on a map whose texel at `uv` shows the place on the unit globe `placeOf(uv)`: some kilometres
/// across each city, more for more people, brighter where more live, grained as its districts are; 0 to 1.
Raster<Rgb> NightLights(std::span<const NightCity> cities, const std::function<Vector3(Vector2)>& placeOf);

struct EarthMaps {
    const TiledMaps& maps;
    /// Finer heights under the craft, if the package that has them is there.
    const FineRelief* relief = nullptr;
    /// The cities whose lights the night side shows.
    std::span<const NightCity> cities = {};
};

/// The Earth under the scene's origin, seen from a low orbit over `below`, with a thin glow over its limb. `horizon`
/// is how far the limb may lie from the origin, in scene units. A camera at `toCamera` from the origin looks along
/// `below`'s heading.
void AddEarthBelow(BundleWriter& bundle, nlohmann::ordered_json& root, const EarthMaps& maps, GroundBelow below,
                   float horizon, Vector3 toCamera, Vector3 toSun);

/// The ground beyond a scene's square of terrain, out past the horizon of an eye over it: from the square's edges,
/// at their heights, gently rolling and falling away with the curve of a body of `radius` units, so that the ground
/// meets the sky at a horizon without an edge. `colour` is the ground's even colour; its lit at its vertices. Its
/// texture coordinates repeat every `FAR_GRAIN` units, for a texture of the ground's grain. Its rolling swells grow
/// with the distance from the square's edge out to `swell` units, and no taller beyond. `apron`, if given, is how
/// many units the ground rises at a place over the curve, as the slopes at the feet of far hills do.
constexpr float FAR_GRAIN = 96;
Engine::MeshData FarGround(const Terrain& ground, float radius, float reach, Rgb colour,
                           float swell = Engine::Mathf::INFINITE, const std::function<float(Vector2)>& apron = nullptr);

/// Saturn, its rings opened towards the camera, seen from `toCamera` beyond the scene's origin; it is centred
/// `distance` units away, a little above and to the right of the line of sight. `rings` holds the rings' colour and
/// opacity from their inner edge to their outer; `light` tints them as the Sun does, which lies towards `toSun`: the
/// rings' shadow falls on the globe, and the globe's on the rings.
void AddSaturnBeyond(BundleWriter& bundle, nlohmann::ordered_json& root, const Raster<Rgb>& map,
                     const Engine::Image& rings, Vector3 toCamera, Vector3 up, float distance, Rgb light,
                     Vector3 toSun);
/// Where Saturn's middle lies from the scene's origin, as `AddSaturnBeyond` places it for the same `toCamera` and
/// `up`: the way its light comes from onto the craft.
Vector3 SaturnDirection(Vector3 toCamera, Vector3 up);

/// The Earth in the sky of a place on the Moon: the way to its middle and its angular radius, in radians, and where
/// its own axes point, all in the scene's axes (y up); the Julian date it is seen at.
struct EarthAbove {
    Vector3 direction;
    float radius = 0;
    /// Towards its prime meridian on the equator, its north pole and the equator 90 degrees east of that meridian.
    Vector3 greenwich, north, east;
    double date = 0;
};

/// The Earth over the place at `latitude` and `longitude` on the Moon (degrees, east positive), from the ephemeris of
/// the Moon and the Earth and the Moon's rotation, at the first moment after the Julian date `landed` at which the
/// Sun stands as high over that place as `toSun` does over the scene: seen with the scene's axes turned about the
/// vertical so that the Sun lies towards `toSun`.
EarthAbove EarthOverMoon(double latitude, double longitude, double landed, Vector3 toSun);

/// The Earth as `EarthOverMoon` places it, a globe of `day`'s colours under `clouds`' cover, `distance` units from
/// the scene's origin, its day side towards the scene's Sun, which lies towards `toSun`.
void AddEarthAbove(BundleWriter& bundle, nlohmann::ordered_json& root, const Raster<Rgb>& day,
                   const Raster<Rgb>& clouds, const EarthAbove& earth, float distance, Vector3 toSun);

} // namespace Bake
