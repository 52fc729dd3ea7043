#include "bake/bodies/photos.h"

#include "bake/atlas/placemarks.h"
#include "bake/bodies/landforms.h"

#include <fmt/core.h>

namespace Bake {
namespace {

using Files = std::vector<Path>;

constexpr std::string_view MARBLE_DATA = "/usr/share/marble/data";

/// The Earth's heights come as a grid of grey tiles, which rise with about the square root of the height.
constexpr int RELIEF_COLUMNS = 8, RELIEF_ROWS = 4, RELIEF_TILE = 675;
constexpr float SEA_LEVEL = 93 / 255.0f, LEVEL_AT_5_KM = 233 / 255.0f;

Raster<Rgb> Plain(const Files& files) {
    return ToRaster(ReadImage(files[0]));
}

/// The packaged map of Venus has south up.
Raster<Rgb> Turned(const Files& files) {
    Raster<Rgb> map = Plain(files);
    std::ranges::reverse(map.values);
    return map;
}

Raster<float> ReadRelief(const Path& folder) {
    auto relief = Raster<float>::Filled(RELIEF_COLUMNS * RELIEF_TILE, RELIEF_ROWS * RELIEF_TILE);
    for (int row = 0; row < RELIEF_ROWS; ++row) {
        for (int column = 0; column < RELIEF_COLUMNS; ++column) {
            const Path file = folder / fmt::format("{0:06}/{0:06}_{1:06}.jpg", row, column);
            const Engine::Image tile = ReadImage(file);
            if (tile.width != RELIEF_TILE || tile.height != RELIEF_TILE)
                throw std::runtime_error(file.string() + " has an unexpected size");
            for (int y = 0; y < RELIEF_TILE; ++y) {
                for (int x = 0; x < RELIEF_TILE; ++x)
                    relief.At(column * RELIEF_TILE + x, (RELIEF_ROWS - 1 - row) * RELIEF_TILE + y) =
                        tile.At(x, y).r / 255.0f;
            }
        }
    }
    return relief;
}

/// The Blue Marble has blue seas and black lakes. The relief, which is finer, decides the doubtful cells of a coast.
float WaterShare(Rgb color, float level) {
    const float blueness = (color.z - color.x) / (color.z + color.x + 0.05f) - 2 * std::max(color.y - color.z, 0.0f);
    const float lowness = std::clamp((SEA_LEVEL - level) * 25, -1.0f, 1.0f);
    return std::max(Ramp(0.2f, 0.42f, blueness + 0.22f * lowness), Ramp(0.07f, 0.03f, Luminance(color)));
}

/// The Blue Marble at the size of the relief, each cell replaced by `convert(color, water, fine relief)`.
template <class Function>
Raster<Rgb> FromBlueMarble(const Files& files, Function convert) {
    const Raster<float> relief = ReadRelief(files[1]), smooth = relief.Blurred(4);
    Raster<Rgb> map = Plain(files).Resized(relief.width, relief.height);
    for (std::size_t i = 0; i < map.values.size(); ++i)
        map.values[i] =
            convert(map.values[i], WaterShare(map.values[i], relief.values[i]), relief.values[i] - smooth.values[i]);
    return map;
}

/// Seas lose most of their painted-in sea floor, which cannot be seen from space.
Raster<Rgb> EarthByDay(const Files& files) {
    return FromBlueMarble(files, [](Rgb color, float water, float detail) {
        constexpr Rgb DEEP_SEA{0.035f, 0.125f, 0.31f}, HAZE{0.035f, 0.04f, 0.045f};
        return Mix(color * (0.98f + 1.2f * detail) + HAZE, Mix(DEEP_SEA, color, 0.33f), water);
    });
}

Raster<Rgb> EarthWater(const Files& files) {
    return FromBlueMarble(files, [](Rgb, float water, float) { return Grey(water); });
}

/// 1 stands for five kilometres.
Raster<Rgb> EarthHeight(const Files& files) {
    return ReadRelief(files[0]).Transformed([](float level) {
        const float root = std::max(level - SEA_LEVEL, 0.0f) / (LEVEL_AT_5_KM - SEA_LEVEL);
        return Grey(root * std::sqrt(root));
    });
}

/// The picture shows land and ice in blue, and lights in white and yellow, in cells 15 km across: each town's light
/// spreads over its neighbours and out to sea. At the size of the relief the lights end where the relief puts the
/// coast, and the glow about each town is drawn back into it, as sharp as the day's map beside it.
Raster<Rgb> EarthByNight(const Files& files) {
    constexpr int GLOW_CELLS = 6;
    constexpr float DRAWN_BACK = 1.5f;
    const Raster<float> relief = ReadRelief(files[2]);
    const Raster<float> light =
        Plain(files)
            .Transformed([](Rgb color) {
                return Engine::Mathf::InverseLerp(0.1f, 0.95f, color.x - 0.7f * std::max(color.z - color.x, 0.0f));
            })
            .Resized(relief.width, relief.height);
    const Raster<float> glow = light.Blurred(GLOW_CELLS);
    const Raster<Rgb> day = ToRaster(ReadImage(files[1])).Resized(relief.width, relief.height);
    auto night = Raster<Rgb>::Filled(relief.width, relief.height);
    for (std::size_t i = 0; i < night.values.size(); ++i) {
        constexpr Rgb SODIUM{1, 0.62f, 0.24f}, WHITE_HOT{1, 0.92f, 0.7f};
        const float drawn = light.values[i] + DRAWN_BACK * (light.values[i] - glow.values[i]);
        const float lit = std::clamp(drawn, 0.0f, 1.0f) * (1 - WaterShare(day.values[i], relief.values[i]));
        night.values[i] = Mix(SODIUM, WHITE_HOT, lit) * lit;
    }
    return night;
}

/// Clementine's mosaic is the sharper map, but has black gaps and long shadows near the poles.
Raster<Rgb> Moon(const Files& files) {
    const Raster<float> sharp = Plain(files).Transformed(Luminance);
    const Raster<float> whole = ToRaster(ReadImage(files[1])).Transformed(Luminance).Resized(sharp.width, sharp.height);
    const Raster<float> gaps = sharp.Transformed([](float level) { return Ramp(0.11f, 0.06f, level); }).Blurred(5);
    const Raster<float> sharpMean = sharp.Blurred(50), wholeMean = whole.Blurred(50);
    return Raster<Rgb>::From(sharp.width, sharp.height, [&](Vector2 uv) {
        const float trust = Ramp(0.05f, 0.005f, std::abs(gaps.Sample(uv))) * Ramp(62, 45, std::abs(uv.y * 180 - 90));
        const float matched = sharp.Sample(uv) * wholeMean.Sample(uv) / std::max(sharpMean.Sample(uv), 0.05f);
        return Grey(Mix(whole.Sample(uv), matched, 0.6f * trust));
    });
}

/// The relief of the Moon's named craters, in its radii.
Raster<Rgb> MoonCraters(const Files& files) {
    constexpr float MOON_DIAMETER = 3474800, LARGEST_CLEAR_RIM = 260000;
    std::vector<Placemark> places = ReadPlacemarks(files[0]);
    std::ranges::stable_sort(places, std::greater(), &Placemark::magnitude);
    Surface surface(4096, {});
    Engine::Random random;
    for (const Placemark& place : places) {
        const auto diameter = float(place.magnitude);
        if (place.role != "c" || diameter < MOON_DIAMETER * surface.CellSize() || diameter > LARGEST_CLEAR_RIM)
            continue;
        // The larger a crater, the more likely it is old and worn.
        const Cap rim{DirectionOf(float(place.latitude), float(place.longitude)), diameter / MOON_DIAMETER};
        StampCrater(surface, {.rim = rim, .depth = Mix(0.8f, 0.3f, Ramp(0, LARGEST_CLEAR_RIM, diameter))}, random);
    }
    return surface.height.Transformed(Grey);
}

struct Source {
    std::string_view name;
    Raster<Rgb> (*load)(const Files&);
    /// Those in a folder belong to Marble; the others are the ones that scripts/setup downloads.
    std::vector<std::string_view> files;
};

const Source SOURCES[] = {
    {"sun", Plain, {"sunmap.jpg"}},
    {"mercury", Plain, {"mercurymap.jpg"}},
    {"venus", Turned, {"venusmap.jpg"}},
    {"earth-day", EarthByDay, {"maps/earth/bluemarble/bluemarble.jpg", "maps/earth/srtm/2"}},
    {"earth-water", EarthWater, {"maps/earth/bluemarble/bluemarble.jpg", "maps/earth/srtm/2"}},
    {"earth-height", EarthHeight, {"maps/earth/srtm/2"}},
    {"earth-night",
     EarthByNight,
     {"maps/earth/citylights/citylights.jpg", "maps/earth/bluemarble/bluemarble.jpg", "maps/earth/srtm/2"}},
    {"earth-clouds", Plain, {"earthcloudmapspec.jpg"}},
    {"moon", Moon, {"maps/moon/clementine/clementine.jpg", "moonmap2k.jpg"}},
    {"moon-craters", MoonCraters, {"placemarks/moonterrain.cache"}},
    {"mars", Plain, {"marsmap2k.jpg"}},
    {"jupiter", Plain, {"jupitermap.jpg"}},
    {"saturn", Plain, {"saturnmap.jpg"}},
    {"uranus", Plain, {"uranusmap.jpg"}},
    {"neptune", Plain, {"neptunemap.jpg"}},
};

} // namespace

std::optional<Photo> FindPhoto(JobList& jobs, const Step& step) {
    const auto* source = std::ranges::find(SOURCES, step.Text("map"), &Source::name);
    if (source == std::end(SOURCES))
        step.Fail("there is no map named " + step.Text("map"));

    const Path downloaded = jobs.GetSettings().cache / "downloads/planet-maps/solarsystemscope";
    Files files;
    for (const Path file : source->files) {
        const bool fromMarble = file.has_parent_path();
        files.push_back((fromMarble ? Path(MARBLE_DATA) : downloaded) / file);
        if (!jobs.HasPackage(fromMarble ? "marble-qt-data" : "qt3d5-examples", files.back()))
            return std::nullopt;
    }
    return Photo{files, [source, files] { return source->load(files); }};
}

} // namespace Bake
