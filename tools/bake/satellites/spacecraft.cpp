/// The artificial satellites' models, assembled from the boxes, tubes and dishes of assets/source/spacecraft.txt.
#include "bake/framework/job.h"
#include "bake/imaging/cube_faces.h"
#include "bake/imaging/dds.h"
#include "bake/imaging/globe.h"
#include "bake/imaging/recipe.h"
#include "bake/meshes/grid.h"
#include "bake/satellites/finishes.h"
#include "engine/base/quaternion.h"

namespace Bake {
namespace {

using Engine::Quaternion;

/// The models are drawn unlit, so light is painted on: sunlight from above (-Y), and a blue glow from the Earth.
Rgb Lighting(Vector3 normal) {
    // Both directions are close to unit length, so each dot product runs from about -1 to 1.
    const float sun = Vector3::Dot(normal, Vector3{0.5f, -0.75f, 0.43f});
    const float earth = Vector3::Dot(normal, Vector3{-0.45f, 0.85f, 0.25f});
    // The unclamped 0.1 keeps some shading on surfaces turned from the sun: grey goes from about
    // 0.46 facing away, through 0.56 side on, to about 1.08 facing it, before the Earth's glow is
    // added.
    return Grey(0.56f + 0.1f * sun + 0.42f * std::max(sun, 0.0f)) + Rgb{0.26f, 0.31f, 0.38f} * std::max(earth, 0.0f);
}

Finish ReadFinish(const Step& step, const std::string& key) {
    // A part without `key` takes its "finish" instead, so a tube that names no cap is closed with
    // the finish of its wall.
    const auto finish = Finish::Named(step.Text(step.Has(key) ? key : "finish"));
    if (!finish)
        step.Fail("there is no such finish");
    if (!finish->FitsAcross(Finish::SATELLITE_ACROSS))
        step.Fail("that finish is only for the craft of the scenes");
    return *finish;
}

class Assembler {
public:
    explicit Assembler(bool detailed) : _detailed(detailed) {}

    void Add(const Step& step) {
        const bool mirrored = step.Number("mirror", 0) != 0;
        const Vector3 stride = step.Triple("stride", Vector3{});
        _tile = step.Number("tile", 1.5f);
        for (int copy = 0; copy < step.Count("copies", 1); ++copy) {
            _shift = stride * float(copy);
            // Runs with 1, then with -1 only if mirrored. AddSheet reads `_side` and `_shift`, so
            // both must be set before each AddPart.
            for (_side = 1; _side >= (mirrored ? -1 : 1); _side -= 2)
                AddPart(step);
        }
        // Must follow the loop, because the keys of a part are read only while it is being added.
        step.CheckAllRead();
    }

    /// Centred, and scaled until the farthest point is `reach` from the centre.
    Engine::MeshData Fitted(Vector3 centre, float reach) const {
        Engine::MeshData mesh = _mesh;
        float farthest = 0;
        // Moves every vertex in the copy to the new centre while measuring, so the scale can only
        // be applied in a second pass.
        for (Vector3& vertex : mesh.vertices)
            farthest = std::max(farthest, (vertex -= centre).Magnitude());
        for (Vector3& vertex : mesh.vertices)
            vertex *= reach / farthest;
        return mesh;
    }

private:
    void AddPart(const Step& step) {
        if (step.Verb() == "box")
            AddBox(step);
        else if (step.Verb() == "tube")
            AddTube(step);
        else if (step.Verb() == "dish")
            AddDish(step);
        else
            step.Fail("there is no part named " + step.Verb());
    }

    int TilesAlong(float length) const {
        // The rougher model has swatches twice as long: 6 m at a tile of 1.5 gives 4 of them in
        // detail and 2 otherwise. A short length still gets one.
        return std::max(1, int(std::lround(length / (_detailed ? _tile : 2 * _tile))));
    }

    /// Covers a sheet with whole swatches, each of `segments` cells side by side. `vertexAt` need not give a uv.
    void AddSheet(Finish finish, int columns, int rows, int segments, const std::function<Vertex(Vector2)>& vertexAt) {
        const Vector3 flip{float(_side), 1, 1};
        for (int tile = 0; tile < columns * rows; ++tile) {
            const int column = tile % columns, row = tile / columns;
            // Each tile is a grid with vertices of its own, since the uv jumps from one end of the
            // swatch to the other where tiles meet. Colours are pushed from inside the callback,
            // so they match the vertices only if it runs once for each, in order.
            AddGrid(_mesh, segments, 1, [&](Vector2 at) {
                const Vertex vertex = vertexAt({(column + at.x) / columns, (row + at.y) / rows});
                const Vector3 normal = Vector3::Scale(vertex.normal, flip);
                // Lit by the flipped normal, so that a mirror image gets its light from the same
                // sun as the original.
                _mesh.colors.push_back(ToColor32(Lighting(normal)));
                // The shift is added before the flip, so mirrored copies are spaced out in the
                // mirrored direction.
                return Vertex{Vector3::Scale(vertex.position + _shift, flip), normal,
                              finish.Uv(at, Finish::SATELLITE_ACROSS)};
            });
        }
    }

    void AddBox(const Step& step) {
        const Vector3 centre = step.Triple("at"), half = step.Triple("size") / 2;
        const Quaternion turn = Quaternion::Euler(step.Triple("turn", Vector3{}));
        const Finish finish = ReadFinish(step, "finish");
        for (const CubeFace& face : CUBE_FACES) {
            const auto tiles = [&](Vector3 axis) { return TilesAlong(2 * std::abs(Vector3::Dot(axis, half))); };
            // The edges of a thin panel are too narrow to show a pattern.
            const float narrowest =
                std::min(std::abs(Vector3::Dot(face.right, half)), std::abs(Vector3::Dot(face.up, half)));
            // `narrowest` is half a width: at a tile of 1.5, faces less than 0.15 across get a
            // single stretched swatch of metal.
            const bool isEdge = narrowest < _tile / 20;
            AddSheet(isEdge ? *Finish::Named("metal") : finish, isEdge ? 1 : tiles(face.right),
                     isEdge ? 1 : tiles(face.up), 1, [&](Vector2 at) {
                         return Vertex{centre + turn * Vector3::Scale(face.PointAt(at), half), turn * face.middle};
                     });
        }
    }

    /// Turns the line from `start` to `end`, each a radius and a height, around an axis. It faces to its right.
    void AddLathe(Finish finish, Vector3 base, Vector3 axis, Vector2 start, Vector2 end, int sides) {
        const Quaternion turn = Quaternion::FromToRotation(Vector3::Up(), axis);
        const Vector2 along = (end - start).Normalized();
        // Four swatches go around only if the widest ring exceeds three tiles and the sides divide
        // evenly: 20 sides make 4 columns of 5 cells, while 5 sides stay in one column, as 5 / 4
        // would lose a side.
        const int columns = std::max(start.x, end.x) * 2 * PI > 3 * _tile && sides % 4 == 0 ? 4 : 1;
        // Halving the length lets each swatch stretch over about two tiles along the line.
        AddSheet(finish, columns, TilesAlong((end - start).Magnitude() / 2), sides / columns, [&](Vector2 at) {
            const Vector2 point = Mix(start, end, at.y);
            const Vector3 outwards = turn * DirectionOf(0, at.x * 360);
            // The order of the ends decides the facing: a line going up the axis faces outwards,
            // one going out from the axis faces down it, and one coming in faces up it.
            return Vertex{base + outwards * point.x + axis * point.y, outwards * along.y - axis * along.x};
        });
    }

    void AddTube(const Step& step) {
        const Vector3 from = step.Triple("from"), span = step.Triple("to") - from, axis = span.Normalized();
        const Vector2 radii = step.Pair("radius"), start{radii.x, 0}, end{radii.y, span.Magnitude()};
        // At a tile of 1.5, tubes with radii below 0.125 are rods, with five sides at both levels
        // of detail unless the step gives a count.
        const bool isRod = std::max(radii.x, radii.y) < _tile / 12;
        const int sides = step.Count("sides", isRod ? 5 : _detailed ? 20 : 8);
        AddLathe(ReadFinish(step, "finish"), from, axis, start, end, sides);
        // The near end runs from the axis to the rim and the far end from the rim to the axis, so
        // both face out of the tube. Only the far end takes the "cap" finish.
        AddLathe(ReadFinish(step, "finish"), from, axis, {}, start, sides);
        AddLathe(ReadFinish(step, "cap"), from, axis, end, {0, end.y}, sides);
    }

    /// A paraboloid with two sides, and a feed at its focus.
    void AddDish(const Step& step) {
        constexpr float DEPTH = 0.3f;
        const Vector3 base = step.Triple("at"), axis = step.Triple("toward").Normalized();
        const float radius = step.Number("radius");
        const int bands = _detailed ? 3 : 1, sides = _detailed ? 20 : 8;
        const auto profile = [&](int band) {
            const float out = float(band) / bands;
            return Vector2{out, DEPTH * out * out} * radius;
        };
        for (int band = 0; band < bands; ++band) {
            // The same band is swept both ways: outwards for the back of the dish, inwards for its
            // hollow.
            AddLathe(ReadFinish(step, "finish"), base, axis, profile(band), profile(band + 1), sides);
            AddLathe(ReadFinish(step, "finish"), base, axis, profile(band + 1), profile(band), sides);
        }
        // The profile is y = DEPTH * x * x / radius, whose focus lies at radius / (4 * DEPTH). A
        // dish of radius 1.2 has its focus at height 1, where this thin cone ends.
        AddLathe(*Finish::Named("metal"), base, axis, {radius / 10, 0}, {0, radius / (4 * DEPTH)}, 5);
    }

    Engine::MeshData _mesh;
    bool _detailed;
    /// For the part being added: the size of a swatch in metres, the copy's offset, and -1 for its mirror image.
    float _tile = 1;
    Vector3 _shift;
    int _side = 1;
};

void BakeSpacecraft(const Output& output, const Path& file) {
    const Engine::Bytes texture = EncodeDds(Finish::Atlas(Finish::Foils::Crumpled, Finish::SATELLITE_ACROSS), 512);
    for (const Recipe& recipe : ReadRecipes(file)) {
        output.Write("streaming/DDSTextures/Main/sat" + recipe.name + "00.dds", texture);
        // The first step describes the whole model, its centre and reach; the parts follow it.
        const Step& model = recipe.steps.front();
        for (const bool detailed : {false, true}) {
            Assembler assembler(detailed);
            for (const Step& step : std::span(recipe.steps).subspan(1))
                assembler.Add(step);
            output.Write("resources/Models/sat" + recipe.name + (detailed ? "Hi" : "Lo") + ".mesh",
                         assembler.Fitted(model.Triple("centre", Vector3{}), model.Number("reach")).Encode());
        }
        model.CheckAllRead();
    }
}

} // namespace

void AddSpacecraftJobs(JobList& jobs) {
    const Path file = jobs.Source("spacecraft.txt");
    // The path is captured by value, as the job may run after this function has returned.
    jobs.Add({.name = "meshes/spacecraft", .inputs = {file}, .run = [file](const Output& out) {
                  BakeSpacecraft(out, file);
              }});
}

} // namespace Bake
