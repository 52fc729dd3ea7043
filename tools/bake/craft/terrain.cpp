#include "bake/craft/terrain.h"

#include "bake/imaging/globe.h"
#include "bake/imaging/noise.h"
#include "bake/meshes/grid.h"
#include "engine/base/quaternion.h"
#include "engine/base/random.h"

#include <meshoptimizer.h>

namespace Bake {
namespace {

using Engine::MeshData;

constexpr int PATH_POINTS = 256, MOST_CELLS = 512, MOST_CRATERS = 5000, MOST_ROCKS = 20000;
/// How sharply the mesh's cells grow towards the edges: the higher, the further out they stay as fine as the heights'.
constexpr int GRADING = 13;
/// How far a rock's lumps reach out from its middle, and how far the ground under it may be drawn from where it lies,
/// in sizes of the rock: too little to bury a pebble or lift it out, as it stands over half its size out of the ground.
constexpr float ROCK_REACH = 1.3f, ROCK_SINK = 0.25f;
/// How far round a rock is shaded from which on it is a clod of dust, rather than a broken stone with dust on its top.
constexpr float CLOD = 0.7f;
/// How wide a rock must look, in radians across, to be cut in 128 faces rather than 32, and in 32 rather than 8, when
/// seen from afar: some 13 and 11 pixels in a window 1280 pixels tall, where each of the faces left is a pixel or two.
constexpr float FINEST_ACROSS = 0.012f, FINER_ACROSS = 0.01f;

/// Where the mesh's grid line at `u` (0..1, evenly spaced) lies, in -1..1: odd and rising, with a slope at the centre
/// that makes its spacing there `cells / meshCells` times as fine as even spacing, and the ends kept at -1 and 1.
float Graded(float u, float fine) {
    const float t = 2 * u - 1;
    return std::abs(t) >= 1 ? t : fine * t + (1 - fine) * std::pow(t, float(GRADING));
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = ab.SqrMagnitude() > 0 ? std::clamp(Vector2::Dot(p - a, ab) / ab.SqrMagnitude(), 0.0f, 1.0f) : 0;
    return Vector2::Distance(p, a + ab * t);
}

float DistanceToLine(Vector2 p, const std::vector<Vector2>& line) {
    float nearest = Engine::Mathf::INFINITE;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        nearest = std::min(nearest, DistanceToSegment(p, line[i], line[i + 1]));
    return line.size() == 1 ? Vector2::Distance(p, line[0]) : nearest;
}

/// A hash of a cell's two coordinates, 0 to 1.
float CellHash(float x, float y) {
    const float h = std::sin(x * 127.1f + y * 311.7f) * 43758.547f;
    return h - std::floor(h);
}

/// The bedrock's plates: how far the outcrops' field reaches out from their middles (a place farther below it than
/// this has no plate), the strike of their beds in radians, how much longer they are along it than across it, how
/// far apart their beds are and how wide a plate's broken face is, in sizes of the plates.
constexpr float SLAB_PATCH_REACH = 0.12f, SLAB_STRIKE = 0.6f, SLAB_STRETCH = 1.3f, SLAB_BEDS = 0.42f,
                SLAB_FACE = 0.025f;
/// Half the width of the narrowest crack between two plates that meet flush, in sizes of the plates.
constexpr float HAIRLINE = 0.014f;

/// A bowl `depth` times its radius deep below a rim `rim` times its radius high, with ejecta falling away outside;
/// `r` is the distance from the centre in radii. After the shapes of fresh simple craters (Pike 1977).
float CraterProfile(float r, float depth, float rim) {
    return r < 1 ? depth * (r * r - 1) + rim : rim * std::exp(-(r - 1) * (r - 1) / 0.12f);
}

/// A rock: a subdivided octahedron, lumpy, squashed and sunk into the ground, with flat faces; with `round`, shaded
/// that share of the way round, as a dust-covered clod is: each corner's normal is then mostly the squashed ball's own
/// there. `size` is in metres, to choose its faces; the rest is in units.
void AddRock(MeshData& mesh, Vector3 base, float size, float metres, std::uint64_t seed, float tint, float terrainSize,
             Vector2 finer, int most, float round) {
    Engine::Random random(seed);
    const Vector3 squash{1, 0.45f + 0.35f * random.Value(), 0.7f + 0.3f * random.Value()};
    const Engine::Quaternion turn = Engine::Quaternion::Euler(0, random.Value() * 360, 0);
    const Vector3 offset = Vector3{random.Value(), random.Value(), random.Value()} * 50;
    // Pebbles need few faces, and a ground holds many of them: 8, 32 above the first of `finer`'s sizes, in metres,
    // and 128 above the second, but never more than `most` rounds of cutting allow.
    const int depth = std::min(metres > finer.y ? 2 : metres > finer.x ? 1 : 0, most);
    const auto shape = [&](Vector3 direction) {
        const Vector3 d = direction.Normalized();
        return base + turn * Vector3::Scale(d * (size * (1 + 0.3f * Fractal(d * 1.6f + offset, 3))), squash);
    };
    const Vector3 corners[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const int faces[8][3] = {{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0}, {4, 3, 0}, {1, 3, 4}, {5, 3, 1}, {0, 3, 5}};
    std::vector<std::array<Vector3, 3>> triangles;
    for (const auto& face : faces)
        triangles.push_back({corners[face[0]], corners[face[1]], corners[face[2]]});
    for (int level = 0; level < depth; ++level) {
        std::vector<std::array<Vector3, 3>> finer;
        for (const auto& [a, b, c] : triangles) {
            const Vector3 ab = (a + b).Normalized(), bc = (b + c).Normalized(), ca = (c + a).Normalized();
            finer.insert(finer.end(), {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}});
        }
        triangles = std::move(finer);
    }
    if (mesh.subMeshes.empty())
        mesh.subMeshes.emplace_back();
    // The normal of the squashed ball through a direction: the direction divided by the squash twice, turned.
    const auto ball = [&](Vector3 direction) {
        const Vector3 d = direction.Normalized();
        return (turn * Vector3{d.x / (squash.x * squash.x), d.y / (squash.y * squash.y), d.z / (squash.z * squash.z)})
            .Normalized();
    };
    for (const auto& triangle : triangles) {
        const Vector3 a = shape(triangle[0]), b = shape(triangle[1]), c = shape(triangle[2]);
        Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
        const bool outwards = Vector3::Dot(normal, (a + b + c) / 3 - base) > 0;
        if (!outwards)
            normal = -normal;
        const auto first = std::uint32_t(mesh.vertices.size());
        for (int k = 0; k < 3; ++k) {
            const Vector3 corner = k == 0 ? a : k == 1 ? b : c;
            mesh.vertices.push_back(corner);
            mesh.normals.push_back((normal * (1 - round) + ball(triangle[std::size_t(k)]) * round).Normalized());
            mesh.uv.push_back(Vector2{corner.x, corner.z} / terrainSize + Vector2::One() * 0.5f);
            // The dust that settles on a broken stone's top lightens it, so that from above it reads as a lit top
            // over its shaded sides rather than a hollow ring of the ground's own colour, rounded off or not; a clod,
            // shaded most of the way round, is dust all round.
            const float top = round >= CLOD ? 0 : 0.16f * std::max(0.0f, normal.y);
            mesh.colors.push_back(ToColor32(Grey(std::min(1.0f, tint + top))));
        }
        auto& indices = mesh.subMeshes.front();
        if (outwards)
            indices.insert(indices.end(), {first, first + 1, first + 2});
        else
            indices.insert(indices.end(), {first, first + 2, first + 1});
    }
}

/// The number in `to` of vertex `v` of `from`, which is copied over with its attributes the first time; `number` maps
/// the vertices of `from` to those of `to`, UINT32_MAX for one not yet copied.
std::uint32_t Take(MeshData& to, const MeshData& from, std::vector<std::uint32_t>& number, std::uint32_t v) {
    if (number[v] == UINT32_MAX) {
        number[v] = std::uint32_t(to.vertices.size());
        to.vertices.push_back(from.vertices[v]);
        to.normals.push_back(from.normals[v]);
        to.uv.push_back(from.uv[v]);
        to.colors.push_back(from.colors[v]);
    }
    return number[v];
}

/// Whether the triangles `indices` of `tile` draw each grid vertex of `original` within `leeway` of it, and within
/// its own `reach` in height, over the triangle under it; those that they do not are marked in `strays`. `lines` are
/// the grid's lines. A vertex already marked, whose own triangles are all kept as they were, may still lie under a
/// simplified one that folds over them, seen from above: that triangle's corners are marked too, so that each call
/// that finds a stray marks at least one vertex more, and the caller's rounds come to an end.
bool Within(const MeshData& tile, std::span<const std::uint32_t> indices, std::span<const std::uint32_t> original,
            const std::vector<float>& lines, const Leeway& leeway, std::span<const float> reach,
            std::vector<bool>& strays) {
    const auto line = [&](float place) {
        return int(std::lower_bound(lines.begin(), lines.end(), place) - lines.begin());
    };
    // The square's grid vertices by their lines, over the lines that it spans.
    int lowX = int(lines.size()), lowZ = lowX, highX = 0, highZ = 0;
    for (const std::uint32_t v : original) {
        lowX = std::min(lowX, line(tile.vertices[v].x)), highX = std::max(highX, line(tile.vertices[v].x));
        lowZ = std::min(lowZ, line(tile.vertices[v].z)), highZ = std::max(highZ, line(tile.vertices[v].z));
    }
    const int across = highX - lowX + 1;
    std::vector<std::uint32_t> at(std::size_t(across) * (highZ - lowZ + 1), UINT32_MAX);
    for (const std::uint32_t v : original)
        at[std::size_t(line(tile.vertices[v].z) - lowZ) * across + (line(tile.vertices[v].x) - lowX)] = v;

    const float shade = leeway.shade * 255, facing = std::cos(leeway.turn * DEG_TO_RAD);
    const std::vector<bool> marked = strays;
    bool within = true;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t corners[] = {indices[i], indices[i + 1], indices[i + 2]};
        const Vector3 a = tile.vertices[corners[0]], b = tile.vertices[corners[1]], c = tile.vertices[corners[2]];
        const float area = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        // Edge on from above, it draws nothing that another triangle does not.
        if (std::abs(area) < 1e-12f)
            continue;
        for (int z = line(std::min({a.z, b.z, c.z})); z <= line(std::max({a.z, b.z, c.z})); ++z) {
            for (int x = line(std::min({a.x, b.x, c.x})); x <= line(std::max({a.x, b.x, c.x})); ++x) {
                const std::uint32_t v = at[std::size_t(z - lowZ) * across + (x - lowX)];
                if (v == UINT32_MAX)
                    continue;
                const Vector3 p = tile.vertices[v];
                const float u = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.z - c.z)) / area,
                            w = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.z - c.z)) / area;
                const float weights[] = {u, w, 1 - u - w};
                if (std::ranges::any_of(weights, [](float weight) { return weight < -1e-5f; }))
                    continue;
                float height = 0;
                Vector3 normal;
                std::array<float, 4> colour{};
                for (int k = 0; k < 3; ++k) {
                    const std::uint32_t corner = corners[k];
                    height += weights[k] * tile.vertices[corner].y;
                    normal += tile.normals[corner] * weights[k];
                    const Engine::Color32 cc = tile.colors[corner];
                    const float channels[] = {float(cc.r), float(cc.g), float(cc.b), float(cc.a)};
                    for (int n = 0; n < 4; ++n)
                        colour[n] += weights[k] * channels[n];
                }
                const Engine::Color32 own = tile.colors[v];
                const float owns[] = {float(own.r), float(own.g), float(own.b), float(own.a)};
                bool near = std::abs(height - p.y) <= reach[v] &&
                            Vector3::Dot(normal.Normalized(), tile.normals[v].Normalized()) >= facing;
                for (int n = 0; n < 4; ++n)
                    near = near && std::abs(colour[n] - owns[n]) <= shade;
                if (!near) {
                    if (marked[v])
                        for (const std::uint32_t corner : corners)
                            strays[corner] = true;
                    strays[v] = true;
                    within = false;
                }
            }
        }
    }
    return within;
}

} // namespace

void SimplifySquare(MeshData& tile, std::size_t gridCorners, const std::vector<float>& lines, const Leeway& leeway,
                    std::span<const float> reach) {
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    std::vector<std::uint32_t>& indices = tile.subMeshes.front();
    const std::span<const std::uint32_t> grid(indices.data(), gridCorners);
    std::vector<std::uint32_t> original(grid.begin(), grid.end());
    std::ranges::sort(original);
    original.erase(std::unique(original.begin(), original.end()), original.end());

    const float* positions = &tile.vertices.front().x;
    // The simplifier measures errors relative to the extent of the vertices.
    const float relative = leeway.height / meshopt_simplifyScale(positions, tile.vertices.size(), sizeof(Vector3));
    // A vertex that strays too far keeps the triangles around it as they are, whose outer edges the simplifier then
    // keeps too, until every vertex is near enough.
    std::vector<bool> strays(tile.vertices.size());
    std::vector<std::uint32_t> kept;
    for (bool done = false; !done;) {
        std::vector<std::uint32_t> free;
        kept.clear();
        for (std::size_t i = 0; i + 2 < grid.size(); i += 3) {
            std::vector<std::uint32_t>& to =
                strays[grid[i]] || strays[grid[i + 1]] || strays[grid[i + 2]] ? kept : free;
            to.insert(to.end(), {grid[i], grid[i + 1], grid[i + 2]});
        }
        std::vector<std::uint32_t> fewer(free.size());
        fewer.resize(meshopt_simplify(fewer.data(), free.data(), free.size(), positions, tile.vertices.size(),
                                      sizeof(Vector3), 0, relative, meshopt_SimplifyLockBorder, nullptr));
        done = Within(tile, fewer, original, lines, leeway, reach, strays);
        kept.insert(kept.end(), fewer.begin(), fewer.end());
    }
    kept.insert(kept.end(), indices.begin() + std::ptrdiff_t(gridCorners), indices.end());

    MeshData fewer;
    std::vector<std::uint32_t> number(tile.vertices.size(), UINT32_MAX);
    auto& out = fewer.subMeshes.emplace_back();
    for (const std::uint32_t v : kept)
        out.push_back(Take(fewer, tile, number, v));
    tile = std::move(fewer);
}

Terrain Terrain::Read(const Recipe& recipe) {
    const Step& header = recipe.steps.front();
    if (header.Verb() != "terrain")
        header.Fail("a ground starts with its terrain line");
    Terrain terrain;
    terrain._name = recipe.name;
    terrain._unit = header.Number("unit", 1);
    terrain._size = header.Number("size") / terrain._unit;
    terrain._cells = header.Count("cells", 128);
    if (!(terrain._unit >= 1e-3f) || !(terrain._size > 0) || terrain._size > 1e4f || terrain._cells > MOST_CELLS)
        header.Fail("a terrain needs a unit of at least a millimetre, a size of up to 10 km in units, and at most " +
                    std::to_string(MOST_CELLS) + " cells");
    terrain._meshCells = header.Count("meshCells", terrain._cells);
    if (terrain._meshCells < 2 || terrain._meshCells > terrain._cells)
        header.Fail("a terrain's meshCells must be from 2 to its cells");
    const float relief = header.Number("relief", 0.3f) / terrain._unit,
                scale = header.Number("scale", 10) / terrain._unit;
    terrain._light = header.Color("light", terrain._light);
    terrain._dark = header.Color("dark", terrain._dark);
    terrain._pattern = header.Number("pattern", 8) / terrain._unit;
    if (!(scale > 0) || !(terrain._pattern > 0))
        header.Fail("scale and pattern must be above zero");
    if (header.Has("coarse")) {
        const Vector3 coarse = header.Triple("coarse");
        if (!(coarse.x > 0) || !(coarse.y > 0) || !(coarse.z > 0))
            header.Fail("coarse must be a distance and a leeway in height, in metres, and one in degrees, above zero");
        terrain._coarseBeyond = coarse.x / terrain._unit, terrain._coarseStray = coarse.y / terrain._unit;
        terrain._coarseTurn = coarse.z;
    }
    if (header.Has("grain")) {
        const Vector2 grain = header.Pair("grain");
        if (!(grain.x > 0) || !(grain.y > 0) || grain.y > 1)
            header.Fail("grain must be a repeat in metres above zero and a strength within 0..1");
        terrain._grainRepeat = grain.x / terrain._unit, terrain._grainStrength = grain.y;
    }
    terrain._nearSquares = header.Count("near", 0);
    if (terrain._nearSquares % 2 != 0)
        header.Fail("near must be an even number of eighths of the ground's side");
    // The mesh's cells, how finely the squares draw it and the grain and maps drawn over it leave the ground's shape
    // as it is.
    terrain._seed = header.Seed({"meshCells", "coarse", "grain", "near"});
    header.CheckAllRead();

    const int side = terrain._cells + 1;
    const float cell = terrain._size / terrain._cells;
    const Vector3 offset = Vector3{float(terrain._seed % 101), 0, float(terrain._seed % 89)};
    const auto placeOf = [&](int i) {
        const int row = i / side, column = i % side;
        return Vector2{float(column) * cell - terrain._size / 2, float(row) * cell - terrain._size / 2};
    };
    terrain._heights.resize(std::size_t(side) * side);
    for (int i = 0; i < side * side; ++i) {
        const Vector2 p = placeOf(i);
        terrain._heights[i] = relief * Fractal(Vector3{p.x / scale, 0.5f, p.y / scale} + offset, 5);
    }
    const auto addCrater = [&](const Step& step, Vector2 at, float radius, float depth, float rim) {
        const float fresh = step.Number("fresh", 1);
        if (!(radius > 0) || radius > terrain._size || std::abs(depth) > 1 || std::abs(rim) > 1 ||
            !(fresh >= 0 && fresh <= 1))
            step.Fail("a crater's radius must be above zero and within the ground, its depth and rim within 1, and "
                      "its freshness within 0..1");
        if (terrain._craters.size() >= MOST_CRATERS)
            step.Fail("a ground may have at most " + std::to_string(MOST_CRATERS) + " craters");
        terrain._craters.push_back({.at = at, .radius = radius, .fresh = fresh});
        // Only the grid's points within reach of the ejecta.
        const auto index = [&](float place) {
            return std::clamp(int((place + terrain._size / 2) / cell), 0, terrain._cells);
        };
        for (int z = index(at.y - 3 * radius); z <= index(at.y + 3 * radius); ++z) {
            for (int x = index(at.x - 3 * radius); x <= index(at.x + 3 * radius); ++x) {
                const int i = z * side + x;
                const float r = Vector2::Distance(placeOf(i), at) / radius;
                if (r < 3)
                    terrain._heights[i] += radius * CraterProfile(r, depth, rim);
            }
        }
    };

    std::vector<const Step*> rocks;
    std::vector<std::pair<const Step*, int>> levels;
    for (const Step& step : std::span(recipe.steps).subspan(1)) {
        const float unit = terrain._unit;
        if (step.Verb() == "crater") {
            addCrater(step, step.Pair("at") / unit, step.Number("radius") / unit, step.Number("depth", 0.2f),
                      step.Number("rim", 0.04f));
        } else if (step.Verb() == "craters") {
            // How worn they are leaves where they lie as it is.
            Engine::Random random(step.Seed({"fresh"}));
            const Vector2 radii = step.Pair("radius") / unit;
            const float depth = step.Number("depth", 0.2f), rim = step.Number("rim", 0.04f);
            if (!(radii.x > 0) || radii.y < radii.x)
                step.Fail("radius must be the smallest and the largest, above zero");
            for (int n = 0; n < step.Count("count"); ++n) {
                const Vector2 at = (Vector2{random.Value(), random.Value()} - Vector2::One() * 0.5f) * terrain._size;
                // Small craters are far more common than large ones.
                const float radius = radii.x * std::pow(radii.y / radii.x, random.Value() * random.Value());
                addCrater(step, at, radius, depth * (0.6f + 0.4f * random.Value()), rim);
            }
        } else if (step.Verb() == "ridge") {
            const Vector2 from = step.Pair("from") / unit, to = step.Pair("to") / unit;
            const float height = step.Number("height") / unit, width = step.Number("width") / unit;
            if (!(width > 0))
                step.Fail("a ridge needs a width above zero");
            for (int i = 0; i < side * side; ++i) {
                const Vector2 p = placeOf(i);
                const float d = DistanceToSegment(p, from, to) / width;
                const float wobble = 0.75f + 0.25f * Noise(Vector3{p.x / width, 3.1f, p.y / width});
                terrain._heights[i] += height * wobble * std::exp(-d * d);
            }
        } else if (step.Verb() == "path") {
            if (!terrain._path.empty())
                step.Fail("a ground has one drive path");
            const Vector2 centre = step.Pair("centre", Vector2{}) / unit, radii = step.Pair("radius") / unit;
            terrain._pathWidth = step.Number("width") / unit;
            if (!(radii.x > 0 && radii.y > 0 && terrain._pathWidth > 0) || std::max(radii.x, radii.y) > terrain._size ||
                terrain._pathWidth > terrain._size)
                step.Fail("a path needs radii and a width above zero, within the ground");
            const float turn = step.Number("turn", 0) * DEG_TO_RAD;
            // A driver steers round the loop by eye, round craters and rocks: its radius swells and narrows, twice
            // and three times round, and it bends this way and that in shorter S-turns, so that the ruts are no
            // ellipse.
            const float wander = step.Number("wander", 0);
            if (!(wander >= 0 && wander <= 0.3f))
                step.Fail("wander must be between 0 and 0.3");
            // An excursion: towards `toward` degrees the way reaches out `reach` times as far, over a narrow arc, so
            // that the driver heads off across the plain and comes back by another way.
            const float reach = step.Number("reach", 1), toward = step.Number("toward", 0) * DEG_TO_RAD;
            if (!(reach >= 1 && reach <= 4))
                step.Fail("reach must be between 1 and 4");
            for (int n = 0; n <= PATH_POINTS; ++n) {
                const float angle = 2 * PI * float(n % PATH_POINTS) / PATH_POINTS;
                const float off = std::remainder(angle - toward, 2 * PI);
                const float swell = 1 +
                                    wander * (0.55f * std::sin(2 * angle + 1.3f) + 0.35f * std::sin(3 * angle + 0.4f) +
                                              0.25f * std::sin(5 * angle + 2.2f) + 0.12f * std::sin(8 * angle + 0.9f)) +
                                    (reach - 1) * std::exp(-off * off / (2 * 0.32f * 0.32f));
                const Vector2 p{radii.x * swell * std::cos(angle), radii.y * swell * std::sin(angle)};
                terrain._path.push_back(centre + Vector2{p.x * std::cos(turn) - p.y * std::sin(turn),
                                                         p.x * std::sin(turn) + p.y * std::cos(turn)});
            }
            levels.emplace_back(&step, 0);
        } else if (step.Verb() == "stand") {
            terrain._standings.push_back({.craft = step.Text("craft"),
                                          .at = step.Pair("at") / unit,
                                          .turn = step.Number("turn", 0),
                                          .shades = step.Number("shades", 1) != 0});
            levels.emplace_back(&step, 1);
        } else if (step.Verb() == "rocks") {
            rocks.push_back(&step);
            continue;
        } else if (step.Verb() == "ruts") {
            // A drive of the past, smoothed through its points: two ruts, a gauge apart.
            const std::vector<float> numbers = step.Numbers("points");
            if (numbers.size() < 4 || numbers.size() % 2 != 0)
                step.Fail("ruts need at least two points, each x and z");
            std::vector<Vector2> points;
            for (std::size_t i = 0; i < numbers.size(); i += 2)
                points.push_back(Vector2{numbers[i], numbers[i + 1]} / unit);
            Ruts ruts{.gauge = step.Number("gauge") / unit,
                      .width = step.Number("width") / unit,
                      .floor = step.Number("floor", 0.8f),
                      .edge = step.Number("edge", 1.06f),
                      .soft = step.Number("soft", 0)};
            if (!(ruts.gauge > ruts.width && ruts.width > 0))
                step.Fail("ruts need a width above zero and a gauge wider than it");
            // Through each point, curving between them as a driver steers.
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                const Vector2 a = points[i == 0 ? 0 : i - 1], b = points[i], c = points[i + 1],
                              d = points[std::min(i + 2, points.size() - 1)];
                for (int n = 0; n < 24; ++n) {
                    const float t = float(n) / 24, t2 = t * t, t3 = t2 * t;
                    ruts.line.push_back(
                        (b * 2 + (c - a) * t + (a * 2 - b * 5 + c * 4 - d) * t2 + (b * 3 - a - c * 3 + d) * t3) * 0.5f);
                }
            }
            ruts.line.push_back(points.back());
            terrain._ruts.push_back(std::move(ruts));
        } else if (step.Verb() == "trample") {
            // Boot prints round a place where people worked, thickest and deepest at its middle, where they
            // stood longest; fewer and fainter towards its edge.
            const Vector2 at = step.Pair("at") / unit;
            const float radius = step.Number("radius") / unit;
            const int count = step.Count("count");
            if (!(radius > 0) || count < 0 || count > MOST_ROCKS)
                step.Fail("a trampled place needs a radius above zero and at most " + std::to_string(MOST_ROCKS) +
                          " prints");
            Engine::Random random(step.Seed());
            terrain._trampled.push_back({at.x, at.y, radius});
            for (int n = 0; n < count; ++n) {
                const float share = std::pow(random.Value(), 1.3f), angle = 2 * PI * random.Value();
                terrain._prints.push_back({.at = at + Vector2{std::cos(angle), std::sin(angle)} * (radius * share),
                                           .heading = 2 * PI * random.Value(),
                                           .depth = 1 - 0.6f * share});
            }
        } else if (step.Verb() == "walk") {
            // The prints of walks between two places of work: left and right steps along the line through the
            // points, each walk a little aside of the others, there and back again.
            const std::vector<float> numbers = step.Numbers("points");
            if (numbers.size() < 4 || numbers.size() % 2 != 0)
                step.Fail("a walk needs at least two points, each x and z");
            const int walks = step.Count("walks", 2);
            if (walks < 1 || walks > 16)
                step.Fail("a walk is walked from 1 to 16 times");
            const float stride = step.Number("stride", 0.75f) / unit, spread = step.Number("spread", 0.5f) / unit;
            if (!(stride > 0) || !(spread >= 0))
                step.Fail("a walk needs a stride above zero and a spread of at least zero");
            Engine::Random random(step.Seed());
            std::vector<Vector2> points;
            for (std::size_t i = 0; i < numbers.size(); i += 2)
                points.push_back(Vector2{numbers[i], numbers[i + 1]} / unit);
            terrain._trodden.push_back({points, spread / 2 + 0.2f / unit, 1 - 1 / float(std::max(walks, 1))});
            for (int w = 0; w < walks; ++w) {
                const bool back = w % 2 == 1;
                const float aside = spread * (random.Value() - 0.5f), depth = 0.75f + 0.25f * random.Value();
                float carried = stride * random.Value();
                int foot = 0;
                for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                    const Vector2 a = points[back ? points.size() - 1 - i : i],
                                  b = points[back ? points.size() - 2 - i : i + 1];
                    const float length = Vector2::Distance(a, b);
                    if (length <= 0)
                        continue;
                    const Vector2 along = (b - a) / length, across{-along.y, along.x};
                    for (; carried < length; carried += stride * (0.9f + 0.2f * random.Value()), ++foot) {
                        const float sway =
                            (foot % 2 == 0 ? 0.1f : -0.1f) / unit + aside * (1 + 0.3f * (random.Value() - 0.5f));
                        terrain._prints.push_back(
                            {.at = a + along * carried + across * sway,
                             .heading = std::atan2(along.y, along.x) + 0.15f * (random.Value() - 0.5f),
                             .depth = depth});
                    }
                    carried -= length;
                }
            }
        } else if (step.Verb() == "slabs") {
            terrain._slabCover = step.Number("cover");
            terrain._slabSize = step.Number("size") / unit;
            terrain._slabColour = step.Color("color", terrain._slabColour);
            terrain._slabRise = step.Number("rise", 0) / unit;
            terrain._slabLane = step.Number("lane", 0) / unit;
            if (!(terrain._slabLane >= 0 && terrain._slabLane < terrain._size))
                step.Fail("a lane of sand along the drive must be at least zero and within the ground");
            if (!(terrain._slabCover >= 0 && terrain._slabCover <= 1 && terrain._slabSize > 0 &&
                  terrain._slabRise >= 0 && terrain._slabRise < terrain._slabSize))
                step.Fail("slabs need a cover within 0..1, a size above zero and a rise within it");
        } else if (step.Verb() == "gravel") {
            terrain._gravelCover = step.Number("cover");
            terrain._gravelSize = step.Number("size") / unit;
            if (!(terrain._gravelCover >= 0 && terrain._gravelCover <= 1 && terrain._gravelSize > 0))
                step.Fail("gravel needs a cover within 0..1 and a size above zero");
        } else if (step.Verb() == "ripples") {
            terrain._rippleCover = step.Number("cover");
            terrain._rippleSpacing = step.Number("spacing") / unit;
            const float height = step.Number("height") / unit;
            const float turn = step.Number("turn", 0) * DEG_TO_RAD;
            terrain._rippleAcross = {std::cos(turn), std::sin(turn)};
            if (!(terrain._rippleCover >= 0 && terrain._rippleCover <= 1 && terrain._rippleSpacing > 0) ||
                std::abs(height) > terrain._rippleSpacing)
                step.Fail("ripples need a cover within 0..1, a spacing above zero and a height within it");
            for (int i = 0; i < side * side; ++i)
                terrain._heights[i] += height * terrain.RippleAt(placeOf(i));
        } else {
            step.Fail(
                "expected crater, craters, ridge, path, stand, rocks, ruts, trample, walk, slabs, gravel or ripples");
        }
        if (step.Verb() != "stand" && step.Verb() != "path")
            step.CheckAllRead();
    }

    // Levelled last, so that nothing written after them breaks them.
    for (const auto& [step, isStand] : levels) {
        if (isStand) {
            const Vector2 at = step->Pair("at") / terrain._unit;
            const float radius = step->Number("radius", 3) / terrain._unit;
            if (!(radius > 0) || radius > terrain._size)
                step->Fail("a standing place's radius must be above zero and within the ground");
            terrain.Level({at}, terrain.HeightAt(at), radius, radius);
        } else {
            float sum = 0;
            for (std::size_t n = 0; n + 1 < terrain._path.size(); ++n)
                sum += terrain.HeightAt(terrain._path[n]);
            terrain._pathHeight = sum / float(terrain._path.size() - 1);
            terrain.Level(terrain._path, terrain._pathHeight, terrain._pathWidth / 2 + 1.5f * cell,
                          terrain._pathWidth * 1.5f);
        }
        step->CheckAllRead();
    }
    if (!std::ranges::all_of(terrain._heights, [&](float height) { return std::abs(height) < terrain._size; }))
        header.Fail("the ground's relief is higher than the ground is wide");
    if (terrain._slabLane > 0 && terrain._path.size() > 1) {
        terrain._laneDistance.resize(std::size_t(LANE_SIDE) * LANE_SIDE);
        for (int j = 0; j < LANE_SIDE; ++j)
            for (int i = 0; i < LANE_SIDE; ++i) {
                const Vector2 p =
                    (Vector2{float(i), float(j)} / float(LANE_SIDE - 1) - Vector2::One() * 0.5f) * terrain._size;
                float nearest = Engine::Mathf::INFINITE;
                for (std::size_t n = 0; n + 1 < terrain._path.size(); ++n)
                    nearest = std::min(nearest, DistanceToSegment(p, terrain._path[n], terrain._path[n + 1]));
                terrain._laneDistance[std::size_t(j) * LANE_SIDE + std::size_t(i)] = nearest;
            }
    }
    terrain.BuildMesh(rocks);
    return terrain;
}

float Terrain::HeightAt(Vector2 xz) const {
    const int side = _cells + 1;
    const Vector2 grid = (xz / _size + Vector2::One() * 0.5f) * float(_cells);
    const float gx = std::clamp(grid.x, 0.0f, float(_cells)), gz = std::clamp(grid.y, 0.0f, float(_cells));
    const int x = std::min(int(gx), _cells - 1), z = std::min(int(gz), _cells - 1);
    const float fx = gx - x, fz = gz - z;
    const auto at = [&](int i, int j) { return _heights[std::size_t(j) * side + i]; };
    return Mix(Mix(at(x, z), at(x + 1, z), fx), Mix(at(x, z + 1), at(x + 1, z + 1), fx), fz);
}

void Terrain::Level(const std::vector<Vector2>& line, float height, float halfWidth, float shoulder) {
    const int side = _cells + 1;
    const float cell = _size / _cells;
    for (int i = 0; i < side * side; ++i) {
        const int row = i / side, column = i % side;
        const Vector2 p{float(column) * cell - _size / 2, float(row) * cell - _size / 2};
        const float d = DistanceToLine(p, line);
        const float keep = Ramp(halfWidth, halfWidth + shoulder, d);
        const float smooth = keep * keep * (3 - 2 * keep);
        _heights[i] = Mix(height, _heights[i], smooth);
    }
}

float Terrain::SurfaceAt(Vector2 xz) const {
    const int side = _meshCells + 1;
    // The cell along an axis, and how far across it; the cells are rectangles, as the axes are graded apart.
    const auto locate = [&](float place) {
        const auto next = std::upper_bound(_meshLines.begin() + 1, _meshLines.end() - 1, place);
        const int cell = int(next - _meshLines.begin()) - 1;
        const float from = _meshLines[cell], to = _meshLines[cell + 1];
        return std::pair{cell, std::clamp((place - from) / (to - from), 0.0f, 1.0f)};
    };
    const auto [x, fx] = locate(xz.x);
    const auto [z, fz] = locate(xz.y);
    const auto at = [&](int i, int j) { return _mesh.vertices[std::size_t(j) * side + i].y; };
    // Split along the diagonal from (x + 1, z) to (x, z + 1), as the grid's triangles are.
    if (fx + fz <= 1)
        return at(x, z) + fx * (at(x + 1, z) - at(x, z)) + fz * (at(x, z + 1) - at(x, z));
    return at(x + 1, z + 1) + (1 - fx) * (at(x, z + 1) - at(x + 1, z + 1)) +
           (1 - fz) * (at(x + 1, z) - at(x + 1, z + 1));
}

void Terrain::BuildMesh(const std::vector<const Step*>& rockSteps) {
    const float cell = _size / _cells, fine = float(_meshCells) / float(_cells);
    const auto heightAtGrid = [&](Vector2 at) { return HeightAt((at - Vector2::One() * 0.5f) * _size); };
    // Fewer cells than the heights' only far out, where the ground is seen edge on; near the centre, where the craft
    // stand and the camera goes, the mesh is as fine as the heights.
    _meshLines.clear();
    for (int i = 0; i <= _meshCells; ++i)
        _meshLines.push_back(Graded(float(i) / float(_meshCells), fine) * _size / 2);
    AddGrid(_mesh, _meshCells, _meshCells, [&](Vector2 even) {
        const auto line = [&](float u) { return _meshLines[std::size_t(std::lround(u * float(_meshCells)))]; };
        const Vector2 p{line(even.x), line(even.y)}, at = p / _size + Vector2::One() * 0.5f;
        const float step = 1.0f / _cells;
        const float dx = heightAtGrid({at.x + step, at.y}) - heightAtGrid({at.x - step, at.y});
        const float dz = heightAtGrid({at.x, at.y + step}) - heightAtGrid({at.x, at.y - step});
        const Vector3 normal = Vector3{-dx, 2 * cell, -dz}.Normalized();
        _mesh.colors.push_back(ToColor32(Grey(1)));
        return Vertex{{p.x, HeightAt(p), p.y}, normal, at};
    });

    for (const Step* step : rockSteps) {
        // How finely the rocks are cut, near and far, leaves where they lie as it is.
        Engine::Random random(step->Seed({"faces", "far", "round", "tone"}));
        const Vector2 finer = step->Has("faces") ? step->Pair("faces") : Vector2{0.08f, 0.25f};
        if (!(finer.x > 0) || finer.y < finer.x)
            step->Fail("faces must be two sizes in metres, the smaller first");
        // Beyond `far` from the start view's camera, in metres, the largest rocks are cut as the middling ones: the
        // camera sees them a few dozen pixels across. Fewer faces would show as pointed pyramids.
        const float far = step->Number("far", 0) / _unit;
        if (far < 0)
            step->Fail("far must be a distance in metres above zero");
        // Each rock's own tone of the ground's map, the darkest and the span above it: under a low Sun a face turned
        // full to it takes several times the plain's light, and so is cut darker not to shine chalk-white.
        const Vector2 tone = step->Has("tone") ? step->Pair("tone") : Vector2{0.78f, 0.2f};
        if (!(tone.x > 0) || tone.y < 0 || tone.x + tone.y > 1)
            step->Fail(
                "tone must be the darkest rock's share of the ground's colour and the span above it, within 0..1");
        const float round = step->Number("round", 0);
        if (round < 0 || round > 1)
            step->Fail("round must be between 0 and 1");
        const Vector2 sizes = step->Pair("size") / _unit;
        if (!(sizes.x > 0) || sizes.y < sizes.x)
            step->Fail("size must be the smallest and the largest, above zero");
        const float clearance = step->Number("clear", 1.5f) / _unit;
        if (step->Count("count") > MOST_ROCKS || sizes.y > _size / 4)
            step->Fail("a ground may have at most " + std::to_string(MOST_ROCKS) +
                       " rocks of each kind, none larger than a quarter of it");
        // `within` strews them only over a disc round the ground's middle, where the camera walks: gravel that the
        // whole square could not hold thickly enough to read.
        const float within = step->Number("within", 0) / _unit;
        if (within < 0 || within > _size / 2)
            step->Fail("within must be a radius in metres inside the ground");
        for (int n = 0; n < step->Count("count"); ++n) {
            Vector2 at = (Vector2{random.Value(), random.Value()} - Vector2::One() * 0.5f) * (_size * 0.98f);
            if (within > 0) {
                const float angle = 2 * PI * random.Value(), reach = within * std::sqrt(random.Value());
                at = Vector2{std::cos(angle), std::sin(angle)} * reach;
            }
            const float size = sizes.x * std::pow(sizes.y / sizes.x, std::pow(random.Value(), 2.5f));
            const std::uint64_t seed = random.NextBits();
            const float tint = tone.x + tone.y * random.Value();
            const bool onPath = !_path.empty() && DistanceToLine(at, _path) < _pathWidth / 2 + clearance + size;
            const bool underCraft = std::ranges::any_of(_standings, [&](const Standing& standing) {
                return Vector2::Distance(standing.at, at) < 4 / _unit + size;
            });
            if (onPath || underCraft)
                continue;
            _cuts.push_back({{at.x, SurfaceAt(at) + size * 0.1f, at.y}, size, seed, tint, finer, far, round});
            _rocks.push_back({at.x, at.y, size});
        }
        step->CheckAllRead();
    }
    _gridVertices = _mesh.vertices.size();
    _gridIndices = _mesh.subMeshes.front().size();
    AddRocks({}, false);
}

void Terrain::AddRocks(Vector2 eye, bool thin, float seenFrom) {
    _thinEye = eye;
    _thin = thin;
    _rockStarts.clear();
    for (const RockCut& rock : _cuts) {
        const bool far = thin && rock.far > 0 && Vector2::Distance({rock.base.x, rock.base.z}, eye) > rock.far;
        // Seen across the rock from at least `seenFrom` metres, none of its faces is wider than a pixel or two
        // with fewer of them.
        const float across = seenFrom > 0 ? 2 * rock.size * _unit / seenFrom : INFINITY;
        const int most = std::min(far ? 1 : 2, across > FINEST_ACROSS ? 2 : across > FINER_ACROSS ? 1 : 0);
        _rockStarts.push_back(_mesh.subMeshes.front().size());
        AddRock(_mesh, rock.base, rock.size, rock.size * _unit, rock.seed, rock.tint, _size, rock.finer, most,
                rock.round);
    }
}

void Terrain::ThinRocks(Vector2 eye) {
    if (std::ranges::none_of(_cuts, [](const RockCut& rock) { return rock.far > 0; }))
        return;
    _mesh.vertices.resize(_gridVertices);
    _mesh.normals.resize(_gridVertices);
    _mesh.uv.resize(_gridVertices);
    _mesh.colors.resize(_gridVertices);
    _mesh.subMeshes.front().resize(_gridIndices);
    AddRocks(eye, true);
}

std::vector<Engine::MeshData> Terrain::Tiles(int across, const Leeway& leeway, Vector2 eye, float seenFrom) const {
    if (seenFrom > 0) {
        Terrain seen = *this;
        seen._mesh.vertices.resize(_gridVertices);
        seen._mesh.normals.resize(_gridVertices);
        seen._mesh.uv.resize(_gridVertices);
        seen._mesh.colors.resize(_gridVertices);
        seen._mesh.subMeshes.front().resize(_gridIndices);
        seen.AddRocks(_thinEye, _thin, seenFrom);
        return seen.Tiles(across, leeway, eye);
    }
    const auto square = [&](float place) {
        return std::clamp(int((place / _size + 0.5f) * float(across)), 0, across - 1);
    };
    std::vector<MeshData> tiles(std::size_t(across) * across);
    std::vector<std::vector<std::uint32_t>> renumbered(tiles.size());
    // The grid's corners come first in each square, as they do in the whole mesh.
    std::vector<std::size_t> gridCorners(tiles.size());
    const auto gridVertices = std::uint32_t((_meshCells + 1) * (_meshCells + 1));
    const std::vector<std::uint32_t>& indices = _mesh.subMeshes.front();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A rock lies whole in the square of its middle, so that the squares drawn with rocks of fewer faces hold the
        // same rocks.
        Vector3 middle =
            (_mesh.vertices[indices[i]] + _mesh.vertices[indices[i + 1]] + _mesh.vertices[indices[i + 2]]) / 3;
        if (i >= _gridIndices && !_rockStarts.empty()) {
            const auto rock = std::upper_bound(_rockStarts.begin(), _rockStarts.end(), i) - _rockStarts.begin() - 1;
            middle = _cuts[std::size_t(rock)].base;
        }
        const std::size_t t = std::size_t(square(middle.z)) * across + square(middle.x);
        MeshData& tile = tiles[t];
        std::vector<std::uint32_t>& number = renumbered[t];
        if (tile.subMeshes.empty()) {
            tile.subMeshes.emplace_back();
            number.assign(_mesh.vertices.size(), UINT32_MAX);
        }
        for (std::size_t corner = i; corner < i + 3; ++corner)
            tile.subMeshes.front().push_back(Take(tile, _mesh, number, indices[corner]));
        if (indices[i] < gridVertices)
            gridCorners[t] += 3;
    }
    if (leeway.height > 0) {
        Leeway far = leeway;
        far.height = std::max(leeway.height, _coarseStray);
        far.turn = std::max(leeway.turn, _coarseTurn);
        const std::vector<float> reach = HeightReach(leeway.height), farReach = HeightReach(far.height);
        for (std::size_t t = 0; t < tiles.size(); ++t) {
            if (tiles[t].subMeshes.empty())
                continue;
            // How far the square's nearest point lies from the eye.
            const float side = _size / float(across), left = -_size / 2 + side * float(t % across),
                        back = -_size / 2 + side * float(t / across);
            const float dx = std::max({left - eye.x, 0.0f, eye.x - left - side}),
                        dz = std::max({back - eye.y, 0.0f, eye.y - back - side});
            const bool coarse = _coarseBeyond > 0 && std::hypot(dx, dz) > _coarseBeyond;
            std::vector<float> own(tiles[t].vertices.size(), leeway.height);
            for (std::uint32_t v = 0; v < gridVertices; ++v)
                if (renumbered[t][v] != UINT32_MAX)
                    own[renumbered[t][v]] = (coarse ? farReach : reach)[v];
            SimplifySquare(tiles[t], gridCorners[t], _meshLines, coarse ? far : leeway, own);
        }
    }
    std::erase_if(tiles, [](const MeshData& tile) { return tile.subMeshes.empty(); });
    return tiles;
}

std::vector<float> Terrain::HeightReach(float most) const {
    // Under a rock, over the cells that its lumps reach into, less.
    const auto side = std::ptrdiff_t(_meshLines.size());
    std::vector<float> reach(std::size_t(side * side), most);
    for (const Vector3& rock : _rocks) {
        const auto cells = [&](float middle) {
            const auto from = std::upper_bound(_meshLines.begin(), _meshLines.end(), middle - ROCK_REACH * rock.z);
            const auto to = std::lower_bound(_meshLines.begin(), _meshLines.end(), middle + ROCK_REACH * rock.z);
            return std::pair{std::max(from - _meshLines.begin() - 1, std::ptrdiff_t(0)),
                             std::min(to - _meshLines.begin(), side - 1)};
        };
        const auto [lowX, highX] = cells(rock.x);
        const auto [lowZ, highZ] = cells(rock.y);
        for (std::ptrdiff_t z = lowZ; z <= highZ; ++z)
            for (std::ptrdiff_t x = lowX; x <= highX; ++x)
                reach[std::size_t(z * side + x)] = std::min(reach[std::size_t(z * side + x)], ROCK_SINK * rock.z);
    }
    return reach;
}

std::pair<float, float> Terrain::RipplePhaseAt(Vector2 p) const {
    if (_rippleCover <= 0)
        return {0, 0};
    // Drifts rather than round stains: drawn out along the wind, which runs across the crests, and gathered in the
    // hollows of the ground and in the joints between the bedrock's plates, where the wind leaves the sand.
    const Vector2 wind = _rippleAcross, across{-wind.y, wind.x};
    const Vector2 drawn{Vector2::Dot(p, wind) / 3.5f, Vector2::Dot(p, across)};
    float patch = 0.5f + 0.5f * Fractal(Vector3{drawn.x, 7.3f, drawn.y} / (_rippleSpacing * 8), 4, 0.6f);
    const float reach = 2.5f;
    const float around = (HeightAt(p + wind * reach) + HeightAt(p - wind * reach) + HeightAt(p + across * reach) +
                          HeightAt(p - across * reach)) /
                         4;
    patch += std::clamp((around - HeightAt(p)) * 4, -0.2f, 0.2f);
    if (_slabCover > 0 && SlabAt(p).first <= 0 && SlabAt(p + wind * 0.6f).first > 0)
        patch += 0.15f;
    const float mask = Ramp(1 - _rippleCover - 0.08f, 1 - _rippleCover + 0.08f, patch);
    // Crests that bend and fork a little.
    const float phase =
        Vector2::Dot(p, _rippleAcross) / _rippleSpacing + 0.8f * Noise(Vector3{p.x, 2.1f, p.y} / (_rippleSpacing * 5));
    return {mask, phase - std::floor(phase)};
}

float Terrain::RippleAt(Vector2 p) const {
    const auto [mask, t] = RipplePhaseAt(p);
    if (mask <= 0)
        return 0;
    // Steeper on their lee side, past the crest at 0.7.
    const float crest = t < 0.7f ? t / 0.7f : (1 - t) / 0.3f;
    return mask * (crest * crest * (3 - 2 * crest) - 0.5f);
}

float Terrain::LaneDistanceAt(Vector2 xz) const {
    if (_laneDistance.empty())
        return Engine::Mathf::INFINITE;
    const Vector2 grid = (xz / _size + Vector2::One() * 0.5f) * float(LANE_SIDE - 1);
    const float gx = std::clamp(grid.x, 0.0f, float(LANE_SIDE - 1)),
                gz = std::clamp(grid.y, 0.0f, float(LANE_SIDE - 1));
    const int x = std::min(int(gx), LANE_SIDE - 2), z = std::min(int(gz), LANE_SIDE - 2);
    const float fx = gx - float(x), fz = gz - float(z);
    const auto at = [&](int i, int j) { return _laneDistance[std::size_t(j) * LANE_SIDE + std::size_t(i)]; };
    return Mix(Mix(at(x, z), at(x + 1, z), fx), Mix(at(x, z + 1), at(x + 1, z + 1), fx), fz);
}

std::optional<Terrain::SlabCell> Terrain::SlabCellAt(Vector2 p) const {
    // Outcrops in patches, each of whole plates: a plate lies where the patches' field is high enough at its middle,
    // so that an outcrop's margin is ragged, plate by plate, rather than a smooth line through them.
    const auto patchAt = [&](Vector2 at) {
        return 0.5f + 0.5f * Fractal(Vector3{at.x, 4.9f, at.y} / (_slabSize * 6), 4, 0.6f);
    };
    const float threshold = 1 - _slabCover;
    if (patchAt(p) < threshold - SLAB_PATCH_REACH)
        return std::nullopt;
    // The plates in their own axes, a little longer along the strike of the beds than across it. Each is the cell of
    // a point scattered about its own square, so that they come in many sizes and outlines, none a row of the next's;
    // the joints between them are warped, so that no edge is a ruled line.
    const Vector2 along{std::cos(SLAB_STRIKE), std::sin(SLAB_STRIKE)}, across{-along.y, along.x};
    const auto toCells = [&](Vector2 at) {
        return Vector2{Vector2::Dot(at, along) / (_slabSize * SLAB_STRETCH), Vector2::Dot(at, across) / _slabSize};
    };
    const auto fromCells = [&](Vector2 q) {
        return along * (q.x * _slabSize * SLAB_STRETCH) + across * (q.y * _slabSize);
    };
    const Vector3 warpAt = Vector3{p.x, 0, p.y} / (_slabSize * 0.9f);
    const Vector2 q = toCells(p) + Vector2{Fractal(warpAt + Vector3{0, 0.7f, 0}, 2, 0.45f),
                                           Fractal(warpAt + Vector3{0, 9.1f, 0}, 2, 0.45f)} *
                                       0.16f;
    const int baseX = int(std::floor(q.x)), baseY = int(std::floor(q.y));
    // The points of the five by five squares round this one; distances in the plates' own units, the strike's
    // drawn a little shorter, so that a cell's outline is not drawn out along it as far as its square.
    std::array<Vector2, 25> sites;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) {
            const float x = float(baseX + i - 2), y = float(baseY + j - 2);
            sites[std::size_t(j * 5 + i)] = {x + 0.1f + 0.8f * CellHash(x, y + 0.5f),
                                             y + 0.1f + 0.8f * CellHash(x + 17.3f, y + 3.1f)};
        }
    const auto metric = [](Vector2 d) { return Vector2{d.x * 1.25f, d.y}; };
    std::size_t own = 12;
    float nearest = Engine::Mathf::INFINITE;
    for (int j = 1; j < 4; ++j)
        for (int i = 1; i < 4; ++i) {
            const std::size_t k = std::size_t(j * 5 + i);
            const float d = metric(q - sites[k]).SqrMagnitude();
            if (d < nearest)
                nearest = d, own = k;
        }
    const Vector2 cellOf{std::floor(sites[own].x), std::floor(sites[own].y)};
    const auto hashOf = [&](float salt) { return CellHash(cellOf.x + salt, cellOf.y + 2 * salt); };
    // Some plates are lost under the sand; the rest stand where the outcrop's field reaches their middle.
    const float tone = hashOf(5.3f);
    if (tone > 0.9f || patchAt(fromCells(sites[own])) < threshold)
        return std::nullopt;
    // Fine joints, a finger or two wide, wider round some plates than others, their edges broken, not cut.
    const float gap = std::max(0.008f, 0.014f + 0.022f * hashOf(2.3f) + 0.045f * Ramp(0.85f, 1.0f, hashOf(7.7f)) +
                                           0.008f * Noise(Vector3{p.x, 2.9f, p.y} / (_slabSize * 0.12f)));
    // How far inside its plate the place is from the nearest joint's middle: from the line halfway to each
    // neighbour's point. Between some neighbours no joint has opened: the two are one plate, whose top steps down
    // from the one's height to the other's in a low ledge, so that plates of twice and three times the size lie
    // beside single ones.
    const int ownI = int(own % 5), ownJ = int(own / 5);
    float inside = Engine::Mathf::INFINITE, open = 1;
    for (int j = std::max(ownJ - 1, 0); j <= std::min(ownJ + 1, 4); ++j)
        for (int i = std::max(ownI - 1, 0); i <= std::min(ownI + 1, 4); ++i) {
            const std::size_t k = std::size_t(j * 5 + i);
            if (k == own)
                continue;
            const Vector2 other{std::floor(sites[k].x), std::floor(sites[k].y)};
            const Vector2 low = cellOf.x + cellOf.y * 0.37f < other.x + other.y * 0.37f ? cellOf : other,
                          high = low == cellOf ? other : cellOf;
            if (CellHash(low.x * 3.1f + high.x, low.y * 2.3f + high.y + 0.7f) < 0.22f)
                continue;
            // Each joint its own width, uneven along it: many a hairline where the two plates meet near flush, some
            // a finger wide, a few opened wide and filled with sand, as the mudstone's fractures are.
            const float kind = CellHash(low.y * 1.7f + high.x + 0.3f, low.x * 2.9f + high.y);
            float width = (kind < 0.45f   ? 0.25f
                           : kind < 0.85f ? 0.7f
                                          : 1.5f) *
                          (0.55f + 0.45f * (1 + Noise(Vector3{p.x, 4.4f + kind, p.y} / (_slabSize * 0.3f))));
            // None narrower than a hairline, which still parts the two plates.
            width = std::max(width, HAIRLINE / gap);
            const Vector2 a = metric(sites[own]), b = metric(sites[k]), at = metric(q);
            const Vector2 normal = (b - a).Normalized();
            const float there = Vector2::Dot((a + b) * 0.5f - at, normal) / width;
            if (there < inside)
                inside = there, open = width;
        }
    inside = std::max(inside, 0.0f);
    // Some plates are broken through once more, straight across, each its own way, the piece on one side of the
    // break sunk lower than the other.
    bool lower = false;
    if (hashOf(4.1f) > 0.6f) {
        const float angle = PI * hashOf(1.7f);
        const Vector2 normal{std::cos(angle), std::sin(angle)};
        const float off = Vector2::Dot(metric(q - sites[own]), normal) - 0.25f * (hashOf(9.3f) - 0.5f);
        if (std::abs(off) < inside)
            inside = std::abs(off), open = 1;
        lower = off < 0;
    }
    // The beds across each plate, along the strike, a little askew from plate to plate.
    const Vector2 dip = (across + along * (0.3f * (hashOf(8.1f) - 0.5f))).Normalized();
    const float bed = Vector2::Dot(p, dip) / (_slabSize * SLAB_BEDS) + 7 * tone;
    // Sand drifted over the outcrop in long tongues along the wind, thinning out over the plates' edges, so that
    // they fade in and out under it.
    const Vector2 drawn = toCells(p);
    const float drift = Fractal(Vector3{drawn.x * 0.45f, 3.7f, drawn.y * 1.1f} / 2.2f, 3, 0.5f);
    float buried = Ramp(0.12f, 0.42f, drift);
    // Along the drive the sand lies deep over the plates, as far out as the wheels stray and a little further in a
    // ragged edge, where the plates come up out of it, so that the rover's ruts print in the sand, never on the rock.
    if (_slabLane > 0) {
        const float off = LaneDistanceAt(p) - _slabLane;
        if (off < _slabSize) {
            const float ragged = off - 0.45f * _slabSize * (0.5f + 0.5f * Noise(Vector3{p.x, 8.3f, p.y} / _slabSize));
            buried = std::max(buried, 1 - Ramp(0, 0.25f * _slabSize, ragged));
        }
    }
    return SlabCell{q, tone, inside, gap, std::floor(bed), bed - std::floor(bed), lower, buried, open};
}

std::pair<float, float> Terrain::SlabAt(Vector2 p) const {
    if (_slabCover <= 0)
        return {0, 0};
    const std::optional<SlabCell> cell = SlabCellAt(p);
    if (!cell || cell->buried >= 1)
        return {0, 0};
    // In the joint, sand and gravel gathered along its middle.
    if (cell->inside < cell->gap)
        return {0, (1 - Ramp(0, cell->gap, cell->inside) * 0.5f) * (1 - cell->buried)};
    // The broken face along each plate's edge, fresher and less dusty than its top.
    const float face = 1 - Ramp(cell->gap, cell->gap + SLAB_FACE, cell->inside);
    // The beds, each its own shade, in bands along the strike.
    const float beds = 0.08f * (CellHash(cell->layer, 3.1f + cell->tone) - 0.5f);
    const float bare = 1 - cell->buried;
    return {(0.75f + 0.45f * cell->tone + beds) * bare, face * bare};
}

float Terrain::SlabRiseAt(Vector2 p) const {
    if (_slabCover <= 0 || _slabRise <= 0)
        return 0;
    const std::optional<SlabCell> cell = SlabCellAt(p);
    if (!cell || cell->inside < cell->gap || cell->buried >= 1)
        return 0;
    // Each plate stands its own height out of the sand, broken off steeply at its edge, its top stepped in low
    // ledges where a bed ends: the lit lip towards the Sun, the shaded face and the shadow in the joint beyond.
    const float edge = Ramp(cell->gap, cell->gap + SLAB_FACE, cell->inside);
    // Not every bed ends in a ledge, and a ledge runs out part way across its plate.
    const bool stepped =
        CellHash(cell->layer, 5.7f + cell->tone) > 0.7f && Noise(Vector3{p.x, 6.6f, p.y} / (_slabSize * 0.5f)) > -0.15f;
    const float ledge = stepped ? 0.2f * Ramp(0, 0.1f, cell->across) : 0;
    // The drifted sand lies level over the plate's foot and its lower parts, so that its edge stays a broken face
    // where it stands out of the drift, and it goes under where the drift is deeper than it stands.
    // Where two plates meet near flush across a hairline, their edges drop only a little into it.
    const float drop = std::min(cell->open, 1.0f) * (1 - edge * edge * (3 - 2 * edge));
    const float rise = _slabRise * (0.45f + 0.7f * cell->tone + ledge) * (cell->lower ? 0.65f : 1.0f) * (1 - drop);
    return std::max(rise - cell->buried * _slabRise * 1.2f, 0.0f);
}

namespace {

/// How much darker the middle of a way walked again and again is than the ground beside it.
constexpr float TRODDEN_DARK = 0.13f;
/// A boot print's rim, pushed up round it, as a share of its depth: low, so that its lit and shaded sides do not draw
/// the print's outline; and how much darker its pressed floor is than the dust round it, where the sole packed the
/// dust's bright, loose top, so that a print reads as a soft darker mark, a line of them as a darker trail.
constexpr float PRINT_RIM = 0.03f, PRINT_FLOOR = 0.14f;
/// How much darker the middle of a trampled place is than the undisturbed soil, and how far its mottle is churned into
/// one even tone: from eye level a darker, smoothed patch round the ladder and the flag.
constexpr float TRAMPLED_DARK = 0.3f, TRAMPLED_EVEN = 0.75f;

/// How much of a trampled place's churned dust there is at `p`: 1 at its middle, where people stood longest, falling
/// off to none at its ragged edge, which is lobed out along the ways walked most, not a ring.
float TrampledAt(const std::vector<Vector3>& trampled, Vector2 p) {
    float most = 0;
    for (const Vector3& place : trampled) {
        const float r = Vector2::Distance(p, {place.x, place.y}) / place.z *
                        (1 + 0.45f * Noise(Vector3{p.x, 3.3f, p.y} / (place.z * 0.3f)) +
                         0.2f * Noise(Vector3{p.x, 5.9f, p.y} / (place.z * 0.1f)));
        if (r < 1.3f)
            most = std::max(most, 1 - Ramp(0.15f, 1.15f, r));
    }
    return most;
}

} // namespace

Raster<float> Terrain::Marks(int side, const Patch& patch, Vector3 toSun) const {
    Raster<float> darker = Raster<float>::Filled(side, side, 1), lighter = darker;
    const float pixel = patch.side / float(side);
    const auto toPixel = [&](float place, float low) { return (place - low) / patch.side * float(side) - 0.5f; };
    const auto toPlace = [&](int index, float low) { return low + (float(index) + 0.5f) / float(side) * patch.side; };
    // Each pixel of the box round a segment and `reach` beyond it, with its place on the ground.
    const auto boxOf = [&](Vector2 a, Vector2 b, float reach, const auto& visit) {
        const int x0 = std::max(0, int(std::floor(toPixel(std::min(a.x, b.x) - reach, patch.low.x)))),
                  x1 = std::min(side - 1, int(std::ceil(toPixel(std::max(a.x, b.x) + reach, patch.low.x)))),
                  y0 = std::max(0, int(std::floor(toPixel(std::min(a.y, b.y) - reach, patch.low.y)))),
                  y1 = std::min(side - 1, int(std::ceil(toPixel(std::max(a.y, b.y) + reach, patch.low.y))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                visit(x, y, Vector2{toPlace(x, patch.low.x), toPlace(y, patch.low.y)});
    };
    // Over the pixels within `reach` of a segment, `shade` of the distance from it, with the place along it.
    const auto stamp = [&](Vector2 a, Vector2 b, float reach, const std::function<float(float, Vector2)>& shade) {
        boxOf(a, b, reach, [&](int x, int y, Vector2 p) {
            const float d = DistanceToSegment(p, a, b);
            if (d > reach)
                return;
            const float value = shade(d, p);
            float& dark = darker.At(x, y);
            float& light = lighter.At(x, y);
            dark = std::min(dark, value);
            light = std::max(light, value);
        });
    };
    for (const Ruts& ruts : _ruts) {
        // At least a pixel wide, so that they show from afar as two fine lines.
        const float half = std::max(ruts.width / 2, pixel * 0.7f);
        for (std::size_t i = 0; i + 1 < ruts.line.size(); ++i) {
            const Vector2 a = ruts.line[i], b = ruts.line[i + 1];
            if (Vector2::Distance(a, b) <= 0)
                continue;
            const Vector2 along = (b - a).Normalized(), side2{-along.y, along.x};
            for (const float sign : {-1.0f, 1.0f}) {
                const Vector2 shift = side2 * (sign * ruts.gauge / 2);
                // Pressed soil a little darker, its pushed-up edges a little lighter. A soft rut, as an old drive's
                // seen from afar, is a broad band whose floor fades into the ground.
                if (ruts.soft > 0) {
                    const float inner = half * (1 - 0.5f * ruts.soft), outer = half * (1 + ruts.soft);
                    stamp(a + shift, b + shift, outer + half * 0.8f, [&](float d, Vector2) {
                        return d < outer ? Mix(ruts.floor, 1.0f, Ramp(inner, outer, d))
                                         : Mix(ruts.edge, 1.0f, Ramp(outer, outer + half * 0.8f, d));
                    });
                } else
                    stamp(a + shift, b + shift, half * 1.8f,
                          [&](float d, Vector2) { return d < half ? ruts.floor : ruts.edge; });
            }
        }
    }
    // A boot print: about 32 by 13 cm, pressed a centimetre or so into the dust, its ribbed sole printed faintly
    // across it, the dust it pushed aside a low rim round it. Under the low Sun only its wall on the Sun's side is in
    // shade, a thin dark crescent with a narrow shadow at its foot, its far wall a little lit; the pressed floor is
    // hardly darker than the loose dust, a shallow grey print rather than a dark hole. Each texel takes the mean over
    // samples across it, so that the print's edge is soft rather than a jagged blot.
    const float length = 0.16f / _unit, breadth = 0.065f / _unit, deep = 0.012f / _unit, step = 0.004f / _unit;
    // Without a Sun, only the pressed floor shows.
    const bool sunlit = toSun.SqrMagnitude() > 0;
    const Vector3 sun = sunlit ? toSun.Normalized() : Vector3::Up();
    const Vector2 sunFlat = Vector2{sun.x, sun.z}.Magnitude() > 1e-3f ? Vector2{sun.x, sun.z}.Normalized() : Vector2{};
    const float climb = sun.y / std::max(Vector2{sun.x, sun.z}.Magnitude(), 1e-3f);
    constexpr int SAMPLES = 4;
    for (const Print& print : _prints) {
        const Vector2 along{std::cos(print.heading), std::sin(print.heading)};
        // The print's height at `d` from its middle, and how much of its floor is there.
        const auto height = [&](Vector2 d, float* floor = nullptr) {
            const float u = Vector2::Dot(d, along) / length, v = (d.x * along.y - d.y * along.x) / breadth;
            // Narrower at the heel than at the ball of the foot.
            const float e = u * u + v * v * (u < 0 ? 1.25f : 1.0f);
            const float inside = 1 - Ramp(0.6f, 1.0f, e);
            if (floor)
                *floor = inside;
            return print.depth * (-deep * inside * (0.9f + 0.1f * std::cos(u * 7 * PI)) +
                                  PRINT_RIM * deep * std::exp(-(e - 1.3f) * (e - 1.3f) / 0.12f));
        };
        stamp(print.at - along * length, print.at + along * length, breadth * 1.6f, [&](float, Vector2 p) {
            float sum = 0;
            for (int j = 0; j < SAMPLES; ++j)
                for (int i = 0; i < SAMPLES; ++i) {
                    const Vector2 d =
                        p - print.at +
                        Vector2{(float(i) + 0.5f) / SAMPLES - 0.5f, (float(j) + 0.5f) / SAMPLES - 0.5f} * pixel;
                    float floor = 0;
                    const float h = height(d, &floor);
                    if (!sunlit) {
                        sum += 1 - PRINT_FLOOR * floor * print.depth;
                        continue;
                    }
                    const float gx = (height(d + Vector2{step, 0}) - height(d - Vector2{step, 0})) / (2 * step),
                                gz = (height(d + Vector2{0, step}) - height(d - Vector2{0, step})) / (2 * step);
                    const Vector3 normal = Vector3{-gx, 1, -gz}.Normalized();
                    float lit = std::max(Vector3::Dot(normal, sun), 0.0f) / sun.y;
                    // The wall on the Sun's side shades the floor behind it.
                    if (floor > 0 && sunFlat != Vector2{})
                        for (int k = 1; k <= 6; ++k) {
                            const float run = deep * 0.6f * float(k);
                            if (height(d + sunFlat * run) - h > run * climb) {
                                lit *= 0.72f;
                                break;
                            }
                        }
                    // The dust's own light scattered into the print softens its wall's shade and its far wall's
                    // glow, so that from a few metres off it is a faint grey mark, not a drawn outline.
                    sum += Mix(1.0f, lit, 0.55f) * (1 - PRINT_FLOOR * floor * print.depth);
                }
            return sum / (SAMPLES * SAMPLES);
        });
    }
    Raster<float> marks = darker;
    for (std::size_t i = 0; i < marks.values.size(); ++i)
        marks.values[i] = darker.values[i] < 1 ? darker.values[i] : lighter.values[i];
    // The ways walked again and again are a darker, smoother band of churned dust, some half a metre to a metre and
    // a half wide, its edges ragged where the walkers strayed: from a few metres off a path rather than a string of
    // single prints.
    Raster<float> trodden = Raster<float>::Filled(side, side, 1), churned = Raster<float>::Filled(side, side, 0);
    for (const Trodden& way : _trodden)
        for (std::size_t i = 0; i + 1 < way.points.size(); ++i) {
            const Vector2 a = way.points[i], b = way.points[i + 1];
            boxOf(a, b, way.half * 1.6f, [&](int x, int y, Vector2 p) {
                const float ragged = 1 + 0.35f * Noise(Vector3{p.x, 7.7f, p.y} / (way.half * 1.5f));
                const float d = DistanceToSegment(p, a, b) / (way.half * ragged);
                if (d < 1.6f) {
                    const float band = 1 - Ramp(0.5f, 1.5f, d);
                    trodden.At(x, y) = std::min(trodden.At(x, y), 1 - TRODDEN_DARK * band);
                    churned.At(x, y) = std::max(churned.At(x, y), way.churn * band);
                }
            });
        }
    // Along a band walked again and again the prints are churned into one another: each walk's steps over the last
    // smooth their walls away, so that only the strays beside it stand out one by one.
    for (std::size_t i = 0; i < marks.values.size(); ++i)
        marks.values[i] = (1 + (marks.values[i] - 1) * (1 - 0.65f * churned.values[i])) * trodden.values[i];
    return marks;
}

Raster<Rgb> Terrain::ColourMap(int side, const Patch& patch, Vector3 toSun) const {
    Raster<Rgb> map = Raster<Rgb>::From(side, side, [this, &patch](Vector2 uv) {
        const Vector2 p = patch.low + uv * patch.side;
        const Vector3 point{p.x / _pattern, 1.7f, p.y / _pattern};
        float shade = 0.5f + 0.5f * Fractal(point, 5, 0.6f);
        shade += 0.18f * Noise(point * 23.0f) + 0.1f * Noise(point * 71.0f);
        Rgb color = Mix(_dark, _light, std::clamp(shade, 0.0f, 1.2f));
        // Fresh material thrown out at the rims of the craters is a little brighter. A worn crater's rim is the
        // ground's own, its floor a little darker with the sand that fills it, fading out towards the rim.
        for (const Crater& crater : _craters) {
            const float r = Vector2::Distance(p, crater.at) / crater.radius;
            if (r < 2.5f)
                color =
                    color *
                    (1 + crater.fresh * (0.12f * std::exp(-(r - 1.05f) * (r - 1.05f) / 0.05f) - 0.06f * (r < 0.8f)) -
                     (1 - crater.fresh) * 0.05f * (1 - Ramp(0.3f, 1.0f, r)));
        }
        // Bare bedrock, paler than the dust, broken into plates; their broken faces a little darker than their
        // dusty tops, and in the joints between them darker sand with gravel gathered in it.
        const auto [slab, crack] = SlabAt(p);
        if (slab > 0)
            color = Mix(color, _slabColour * (0.88f + 0.2f * shade), std::min(slab, 1.0f) * 0.8f) *
                    (1 - (_slabRise > 0 ? 0.06f : 0.28f) * crack);
        const float joint = slab > 0 ? 0 : crack;
        color = color * (1 - 0.06f * joint);
        // The joints between the plates filled with sand, grit and granules finer than the gravel round them, many
        // paler than the sand, as the lit tops of the granules are, some darker, a few texels across each: gravel in
        // a crack rather than a dark filling.
        if (joint > 0) {
            const float grit = Noise(Vector3{p.x, 5.2f, p.y} * (1 / (_slabSize * 0.012f)));
            color = color * (1 + joint * (grit > 0.15f ? 0.2f : grit < -0.3f ? -0.2f : -0.02f));
        }
        // Pebbles strewn over the dust and the sand between the plates, thicker in some patches than others: each its
        // own shade, lighter or darker than the dust, its edge soft over a few texels.
        if (_gravelCover > 0) {
            const Vector2 q = p / _gravelSize;
            const auto [nearest, second, tone] =
                JitteredCells(q, {.low = 0.1f, .span = 0.8f, .salt = 31, .toneSalt = {2, 7}});
            const float patch = 0.5f + 0.5f * Fractal(Vector3{p.x, 6.1f, p.y} / (_gravelSize * 40), 3);
            const float share = _gravelCover * (0.4f + 1.2f * patch) + 0.6f * joint;
            // Darker than the dust, as the basalt's pebbles and the dark sand round them are, never lighter: the map's
            // texels blur each into a soft round dot, which lighter than the dust read as a pattern of bright spots.
            // The lit tops of the pebbles are the near ground's grain.
            const float size = std::fmod(tone * 7.31f, 1.0f), radius = 0.08f + 0.34f * size * size;
            color = color * (1 - 0.07f * std::min(share, 1.0f));
            if (std::fmod(tone * 13.7f, 1.0f) < share && nearest < radius) {
                const float dark = 0.72f + 0.24f * tone;
                color = Mix(color, color * dark, 1 - Ramp(radius * 0.85f, radius, nearest));
            }
        }
        // A fine grain of sand, texel by texel.
        color = color * (0.96f + 0.08f * Noise(Vector3{p.x * 9.7f, 0.3f, p.y * 9.7f}));
        // Ripples of darker sand: a thin bright line along each crest, the steep lee face below it in a narrow line
        // of shade, a few centimetres wide and only a shade darker than the sand, so that from afar a field of them
        // is a faint combing of the sand rather than broad dark stripes; none on the bare plates.
        if (const auto [mask, t] = RipplePhaseAt(p); mask > 0) {
            const float lee = Ramp(0.7f, 0.72f, t) * Ramp(0.8f, 0.76f, t),
                        crest = Ramp(0.64f, 0.7f, t) * Ramp(0.72f, 0.7f, t);
            const float sand = 1 - std::min(std::max(slab, 0.0f), 1.0f);
            color = color * (1 - mask * sand * (0.02f + 0.08f * lee - 0.06f * crest));
        }
        // Trampled soil is darker than the undisturbed, most where people stood longest, and smoothed: the dust's
        // mottle churned into an even tone, as the crews' photographs show it round the ladder and the flag.
        if (const float trodden = TrampledAt(_trampled, p); trodden > 0)
            color = Mix(color, Mix(_dark, _light, 0.55f), TRAMPLED_EVEN * trodden) * (1 - TRAMPLED_DARK * trodden);
        return color;
    });
    if (_ruts.empty() && _prints.empty())
        return map;
    const Raster<float> marks = Marks(side, patch, toSun);
    // In the trampled places' middles the prints are lost in one another, their walls trodden flat: single prints
    // stand out only towards the edges.
    const Raster<float> churned = Raster<float>::From(side, side, [&](Vector2 uv) {
        return _trampled.empty() ? 0.0f : TrampledAt(_trampled, patch.low + uv * patch.side);
    });
    for (std::size_t i = 0; i < map.values.size(); ++i)
        map.values[i] = map.values[i] * (1 + (marks.values[i] - 1) * (1 - 0.85f * churned.values[i]));
    return map;
}

} // namespace Bake
