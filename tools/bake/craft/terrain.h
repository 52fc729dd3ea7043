/// The ground of the Moon and Mars scenes, from a recipe of assets/source/craft: a square heightfield of noise with
/// craters and ridges, rocks scattered over it, and a drive loop and the craft's standing places levelled into it.
#pragma once

#include "bake/imaging/raster.h"
#include "bake/imaging/recipe.h"
#include "engine/resources/mesh_data.h"

#include <optional>
#include <span>
#include <vector>

namespace Bake {

/// Where a craft of the same file stands on the ground.
struct Standing {
    std::string craft;
    /// In units, on the ground: x, z, and the turn about +Y in degrees.
    Vector2 at;
    float turn = 0;
    /// Whether it shades the ground; a vehicle that drives away does not.
    bool shades = true;
};

/// A square of the ground, in units: its corner towards -X and -Z, and its side.
struct Patch {
    Vector2 low;
    float side = 0;
};

/// How far a drawing of the ground may stray from its mesh.
struct Leeway {
    /// Up or down, in units.
    float height = 0;
    /// In each of the colours' channels, 0..1.
    float shade = 0;
    /// Between the normals, in degrees.
    float turn = 0;
};

/// Draws the first `gridCorners` corners of the square `tile`, its grid's, with fewer triangles, as far as each of
/// the grid's vertices is drawn within `leeway` of where it was and within its `reach` in height, and the square's
/// edges stay where they are; then the vertices left unused go. `lines` are the grid's lines, the same across and
/// along. Round by round, the triangles round a vertex drawn too far off are kept as they are, until none is.
void SimplifySquare(Engine::MeshData& tile, std::size_t gridCorners, const std::vector<float>& lines,
                    const Leeway& leeway, std::span<const float> reach);

class Terrain {
public:
    static Terrain Read(const Recipe& recipe);

    const std::string& Name() const { return _name; }
    float Unit() const { return _unit; }
    /// The fine grain drawn over the near ground, finer than its colour map can hold: how often it repeats, in units,
    /// and how strongly it lightens and darkens the map; no repeat when the ground has none.
    float GrainRepeat() const { return _grainRepeat; }
    float GrainStrength() const { return _grainStrength; }
    /// How many eighths of the side across, round the ground's middle, wear a map of their own, finer than the
    /// whole ground's; 0 for none but where people walked.
    int NearSquares() const { return _nearSquares; }
    /// The side of the square, centred on the origin, in units.
    float Size() const { return _size; }
    /// In units; bilinear between the grid's points, and level at the edges' height beyond them.
    float HeightAt(Vector2 xz) const;
    /// The height of the ground's mesh in units, over the triangles that draw it; within the square.
    float SurfaceAt(Vector2 xz) const;
    /// How far the bedrock's plates stand out of the sand between them here, finer than the mesh holds: the ground's
    /// map is shaded by it in the Sun's direction. Zero where there is no plate, or the plates have no rise.
    float SlabRiseAt(Vector2 xz) const;
    /// The places of the mesh's grid lines along either axis, in units from -Size / 2 to Size / 2: as far apart as
    /// the height grid's cells at the centre, and further towards the edges when the mesh has fewer cells.
    const std::vector<float>& MeshLines() const { return _meshLines; }

    /// The drive loop's middle line in units, closed (the last point is the first), running from +X towards
    /// +Z, with its constant height; empty without a `path` step.
    const std::vector<Vector2>& Path() const { return _path; }
    float PathHeight() const { return _pathHeight; }
    float PathWidth() const { return _pathWidth; }
    const std::vector<Standing>& Standings() const { return _standings; }
    /// Each rock's middle on the ground (x, z) and its size, in units.
    const std::vector<Vector3>& Rocks() const { return _rocks; }

    /// The ground and its rocks in one sub-mesh. `uv` spans the square for `ColourMap`; colours are white, until
    /// occlusion is applied.
    const Engine::MeshData& Mesh() const { return _mesh; }
    Engine::MeshData& Mesh() { return _mesh; }
    /// The whole square's, or `patch`'s, in `side` by `side` texels. Given the way to the Sun, the boot prints' walls
    /// are lit on the side that faces it and shaded on the other, as the ground's mesh is far too coarse to show them.
    Raster<Rgb> ColourMap(int side, Vector3 toSun = {}) const { return ColourMap(side, Whole(), toSun); }
    Raster<Rgb> ColourMap(int side, const Patch& patch, Vector3 toSun = {}) const;
    /// The whole square as a patch.
    Patch Whole() const { return {Vector2::One() * (-_size / 2), _size}; }
    /// Whether people walked here and left their prints.
    bool HasPrints() const { return !_prints.empty(); }
    /// The mesh's triangles shared out among `across` × `across` squares of the ground by where their middles lie,
    /// each square's its own mesh with only the vertices it uses, row by row from -Z and -X; a square with nothing
    /// in it is left out. Drawn as separate objects, the squares out of the camera's view are not drawn at all.
    /// Within each square the grid is drawn with fewer, larger triangles where every one of its vertices is still
    /// drawn within `leeway` of itself, and under a rock within a quarter of the rock's size, so that none sinks in
    /// or rises out: the squares' edges and the rocks stay as they are, so the squares still meet without cracks.
    /// Without a leeway in height, the grid's triangles are all kept. A ground with a `coarse` key draws the squares
    /// that lie wholly beyond its distance from `eye` (x, z in units: the start view's camera) with its wider leeway
    /// in height, where the camera sees them small.
    /// Given `seenFrom`, in metres, each rock is cut in no more faces than a camera that far from it can tell apart,
    /// for the squares drawn in place of these from that far; each square holds the same rocks whatever their faces.
    std::vector<Engine::MeshData> Tiles(int across, const Leeway& leeway = {}, Vector2 eye = {},
                                        float seenFrom = 0) const;
    /// Cuts the largest rocks of a `rocks` step with a `far` key in fewer faces where they lie beyond it from `eye`
    /// (x, z in units: the start view's camera); before anything is baked from the mesh. Other rocks stay as they are.
    void ThinRocks(Vector2 eye);

private:
    /// Old tracks and footprints, pressed into the colour map: each a multiplier of its light, 1 where untouched.
    Raster<float> Marks(int side, const Patch& patch, Vector3 toSun) const;
    /// Ripples' height in -0.5..0.5 of theirs, 0 outside their patches.
    float RippleAt(Vector2 xz) const;
    /// How much of a patch of ripples covers `xz`, 0 to 1, and where across a ripple it lies, 0 to 1 from trough to
    /// trough, its crest at 0.7.
    std::pair<float, float> RipplePhaseAt(Vector2 xz) const;
    /// How much bare bedrock covers a place and its tone (0 where none), and how much a joint darkens it; in a joint
    /// between plates, where sand and gravel gather, the first is 0 and the second how near the joint's middle is.
    std::pair<float, float> SlabAt(Vector2 xz) const;
    /// Where a place lies on the bedrock's plates, each a broken slab cut by straight joints: the place in the plates'
    /// cells, its plate's tone, how far it is inside its plate from the nearest joint's middle and how wide the joint
    /// is there, and the layer of the plate's beds that it lies on, with how far across that layer it is (0 to 1);
    /// whether it lies on the lower piece of a plate broken through; how deep the drifted sand buries it, 0 to 1.
    /// None on open sand.
    struct SlabCell {
        Vector2 q;
        float tone, inside, gap;
        float layer, across;
        bool lower;
        float buried;
        /// How far open the nearest joint is, as a share of a plain one: under 1 the two plates meet near flush.
        float open = 1;
    };
    std::optional<SlabCell> SlabCellAt(Vector2 xz) const;
    void Level(const std::vector<Vector2>& line, float height, float halfWidth, float shoulder);
    void BuildMesh(const std::vector<const Step*>& rockSteps);
    /// Adds every rock to the mesh after its grid, those far from `eye` with fewer faces if `thin`.
    /// Seen from no nearer than `seenFrom` metres, if above zero, with fewer faces where a camera there sees no more.
    void AddRocks(Vector2 eye, bool thin, float seenFrom = 0);
    /// How far each grid vertex of the mesh may be drawn from its height, up to `most`: less where a rock lies on it.
    std::vector<float> HeightReach(float most) const;

    std::string _name;
    float _unit = 1, _size = 100;
    int _cells = 128, _meshCells = 128, _nearSquares = 0;
    std::vector<float> _meshLines;
    /// Beyond this distance from the start view's camera, in units, the squares may draw the ground within
    /// `_coarseStray` units of its height and `_coarseTurn` degrees of its normals; 0 for none.
    float _coarseBeyond = 0, _coarseStray = 0, _coarseTurn = 0;
    float _grainRepeat = 0, _grainStrength = 0;
    std::vector<float> _heights;
    Rgb _light{0.55f, 0.54f, 0.52f}, _dark{0.38f, 0.37f, 0.36f};
    float _pattern = 8;
    std::uint64_t _seed = 0;
    /// Each crater's middle (x, z) and radius in units, and how fresh it is: 1 for a crisp one whose rim is brighter
    /// than the ground round it, 0 for one worn down and filled with sand.
    struct Crater {
        Vector2 at;
        float radius = 1, fresh = 1;
    };
    std::vector<Crater> _craters;
    /// Each rock's middle on the ground (x, z) and its size, in units.
    std::vector<Vector3> _rocks;
    /// How each rock is cut: its base in units, its size in units, its shape's seed, its tint, the sizes in metres
    /// above which it has more faces and the distance in units beyond which it has fewer (none if 0).
    struct RockCut {
        Vector3 base;
        float size = 0;
        std::uint64_t seed = 0;
        float tint = 1;
        Vector2 finer;
        float far = 0;
        float round = 0;
    };
    std::vector<RockCut> _cuts;
    /// The grid's share of the mesh, which the rocks follow.
    std::size_t _gridVertices = 0, _gridIndices = 0;
    /// Where each rock's triangles begin among the mesh's indices, in the order of `_cuts`.
    std::vector<std::size_t> _rockStarts;
    /// How the rocks were last cut: those far from this eye with fewer faces, if thinned.
    Vector2 _thinEye;
    bool _thin = false;
    std::vector<Vector2> _path;
    float _pathHeight = 0, _pathWidth = 0;
    std::vector<Standing> _standings;
    /// Old ruts of a rover that drove here before: each the middle line between its wheels, its gauge and its width.
    struct Ruts {
        std::vector<Vector2> line;
        float gauge = 0, width = 0;
        /// The light that the pressed floor and the pushed-up edges keep, as shares of the ground's.
        float floor = 0.8f, edge = 1.06f;
        /// How far the floor's edge fades into the ground on either side, as a share of the rut's half width: 0 for
        /// a sharp edge.
        float soft = 0;
    };
    std::vector<Ruts> _ruts;
    /// A boot print: where, its heading in radians and how deep it reads (1 for a fresh, firm one).
    struct Print {
        Vector2 at;
        float heading = 0, depth = 1;
    };
    std::vector<Print> _prints;
    /// The trampled ground round the places where people worked, each a middle and a radius.
    std::vector<Vector3> _trampled;
    /// The ways walked between them, each its points and half the width that its walks spread over, in units, and
    /// how far its prints are churned into one another: none on a way walked once.
    struct Trodden {
        std::vector<Vector2> points;
        float half = 0, churn = 0;
    };
    std::vector<Trodden> _trodden;
    /// Bedrock that the wind has swept bare, in patches: how much of the ground, and its pieces' size in units.
    float _slabCover = 0, _slabSize = 1, _slabRise = 0;
    /// How far to either side of the drive path's middle the drifted sand buries the plates, in units, so that the
    /// rover's ruts lie in sand; and how far each place of the ground is from that middle, on a coarse grid of
    /// `LANE_SIDE` squared points over the whole ground, empty if there is no such lane.
    float _slabLane = 0;
    static constexpr int LANE_SIDE = 384;
    std::vector<float> _laneDistance;
    float LaneDistanceAt(Vector2 xz) const;
    Rgb _slabColour{0.7f, 0.58f, 0.48f};
    /// Pebbles and gravel strewn over the dust, in the colour map: how much of the ground they cover, the largest
    /// one's size in units.
    float _gravelCover = 0, _gravelSize = 0.1f;
    /// Sand ripples, in patches: how much of the ground, their crests' spacing in units and the way they run.
    float _rippleCover = 0, _rippleSpacing = 1;
    Vector2 _rippleAcross{1, 0};
    Engine::MeshData _mesh;
};

} // namespace Bake
