#include "bake/craft/craft_model.h"

#include "bake/imaging/cube_faces.h"
#include "bake/imaging/globe.h"
#include "bake/imaging/noise.h"
#include "bake/meshes/grid.h"
#include "bake/satellites/finishes.h"
#include "engine/base/quaternion.h"

namespace Bake {
namespace {

using Engine::MeshData;
using Engine::Quaternion;

constexpr std::pair<std::string_view, Place> PLACES[] = {
    {"orbit", Place::Orbit}, {"deep", Place::DeepSpace}, {"saturn", Place::Saturn},
    {"moon", Place::Moon},   {"mars", Place::Mars},
};

/// What one part may hold: a scene mesh must stay well inside the bundles' limit of a million vertices.
constexpr std::size_t MOST_VERTICES = 400'000;
/// How far from the model's origin a vertex may lie, in units.
constexpr float FARTHEST = 1e5f;
/// The noise that tips crinkled foil's facets, in waves over the length of a crease's cell.
constexpr float CREASE_WAVES = 1.35f;
constexpr int MOST_COPIES = 256, MOST_SIDES = 256;

/// A wheel may differ from the fixed radius by this share, which is less than a millimetre on any vehicle.
constexpr float WHEEL_TOLERANCE = 0.002f;
/// How far a drum's grousers are lit as the skin under them rather than as their own small faces turn.
constexpr float GROUSER_LEAN = 0.6f;

Finish ReadFinish(const Step& step, const std::string& key, std::string_view fallback = "metal") {
    const std::string_view name = step.Has(key) ? std::string_view(step.Text(key)) : fallback;
    const auto finish = Finish::Named(name);
    if (!finish)
        step.Fail("there is no finish named " + std::string(name));
    return *finish;
}

std::string TextOr(const Step& step, const std::string& key, std::string_view fallback) {
    return step.Has(key) ? step.Text(key) : std::string(fallback);
}

/// Any unit vector at right angles to `axis`.
Vector3 Across(Vector3 axis) {
    const Vector3 other = std::abs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    return Vector3::Cross(axis, other).Normalized();
}

/// Degrees a minute: the station's joints, the quickest of the craft's, turn once an orbit, some 4.
constexpr float MOST_RATE = 10;

/// Turns a part about its axis, around its pivot, until its `face` looks as nearly at the Sun as that axis lets it.
void TurnToTheSun(CraftPart& part, Vector3 face, Vector3 toSun) {
    const auto across = [&](Vector3 v) { return v - part.axis * Vector3::Dot(v, part.axis); };
    const Vector3 from = across(face), to = across(toSun);
    if (from.SqrMagnitude() < 1e-6f || to.SqrMagnitude() < 1e-6f)
        return;
    const float angle = std::atan2(Vector3::Dot(Vector3::Cross(from, to), part.axis), Vector3::Dot(from, to)) *
                        Engine::Mathf::RAD_TO_DEG;
    // Whichever way round the engine's axes turn a positive angle.
    Engine::Quaternion turn = Engine::Quaternion::AngleAxis(angle, part.axis);
    if (Vector3::Dot((turn * from).Normalized(), to.Normalized()) < 0.99f)
        turn = Engine::Quaternion::AngleAxis(-angle, part.axis);
    Engine::MeshData& mesh = part.mesh;
    for (Vector3& vertex : mesh.vertices)
        vertex = turn * vertex;
    for (Vector3& normal : mesh.normals)
        normal = turn * normal;
    for (Engine::Vector4& tangent : mesh.tangents) {
        const Vector3 along = turn * Vector3{tangent.x, tangent.y, tangent.z};
        tangent = {along.x, along.y, along.z, tangent.w};
    }
}

/// Adds one step's shapes, in metres and model axes, to a part's mesh.
class Shaper {
public:
    /// `far` builds the shapes for a camera at least `FAR_FROM` metres off. `sag`, if above zero, draws the round
    /// ones in fewer sides where that keeps their outline within it (`FAR_SAG` from afar, `MIDDLE_SAG` for the
    /// wheels from the middle distance). Their cells stay as long, since the light is baked at their corners.
    Shaper(MeshData& mesh, const Step& step, float detail, Finish::Foils foils, bool far = false, float sag = 0)
        : _mesh(mesh), _step(step), _detail(detail), _sag(sag), _far(far), _foils(foils) {
        _mesh.subMeshes.resize(2);
        _tile = step.Number("tile", 1.5f);
        if (!(_tile > 0))
            step.Fail("tile must be above zero");
        _crinkle = step.Number("crinkle", 0);
        if (_crinkle < 0 || _crinkle > 1)
            step.Fail("crinkle must lie in 0..1");
        // How far the broad creases between the vertices tip the light, the crinkle by default: foil laid in flat
        // sheets bends far less than it tips in its facets, and a sheet may be creased more than its film crumples, as
        // the lander's gold blankets are.
        _bend = step.Number("bend", _crinkle);
        if (_bend < 0 || _bend > 1)
            step.Fail("bend must lie in 0..1");
        // Crinkled foil's cells, in metres, and as far apart its creases: by default half the model's detail.
        _creases = step.Number("creases", 0);
        if (_creases < 0 || (_creases > 0 && _crinkle == 0))
            step.Fail("creases must be above zero, on crinkled foil");
    }

    /// Lays the swatch of the next lathed disc, such as a tube's cap, flat across it as a picture, its middle at the
    /// disc's middle, rather than round it; `reach` is how far out the lathe's line starts and ends, as a share of
    /// the swatch's half-width, for a shallow cone laid flat as it is seen along its axis.
    void LayFlat(bool flat, Vector2 reach = {1, 0}) {
        _flat = flat;
        _reach = reach;
    }

    /// Lays one even colour on a thin panel's narrow edges, its edge finish's middle, rather than the whole swatch
    /// squeezed across them: from afar, where that swatch shrinks to a texel or two, its pattern and its neighbours in
    /// the atlas would break a lit edge into dashes.
    void EvenEdges(bool even) { _evenEdges = even; }

    /// Keeps the round shapes that follow in all their sides at any distance: a surface whose baked light, at its
    /// corners, shows at the distances its outline would allow fewer.
    void KeepSides(bool keep) { _keepSides = keep; }

    std::size_t VertexCount() const { return _mesh.vertices.size(); }
    bool IsFar() const { return _far; }

    /// Leans the normals of the vertices from `first` on towards the way out from the axle `axis` through `centre`
    /// at each, by `share` of the way.
    void LeanNormals(std::size_t first, Vector3 centre, Vector3 axis, float share) {
        // The vertices are placed already, as a copy or a mirror image may be.
        const Vector3 placed = Vector3::Scale(centre + _shift, _flip), along = Vector3::Scale(axis, _flip);
        for (std::size_t i = first; i < _mesh.normals.size(); ++i) {
            const Vector3 from = _mesh.vertices[i] - placed;
            const Vector3 out = (from - along * Vector3::Dot(from, along)).Normalized();
            _mesh.normals[i] = Mix(_mesh.normals[i], out, share).Normalized();
        }
    }

    void SetPlacement(Vector3 shift, Vector3 flip) {
        _shift = shift;
        _flip = flip;
    }

    /// Covers a sheet with `columns` by `rows` whole swatches, each of at least `segments` by `segmentRows` cells.
    void Sheet(Finish finish, int columns, int rows, int segments, int segmentRows,
               const std::function<Vertex(Vector2)>& vertexAt) {
        for (int tile = 0; tile < columns * rows; ++tile) {
            const int column = tile % columns, row = tile / columns;
            const auto place = [&](Vector2 at) {
                return vertexAt({(column + at.x) / columns, (row + at.y) / rows}).position;
            };
            // Light is baked at the vertices, so a cell may be no longer than the model's detail; crinkled foil needs
            // more of them to crinkle. Half the detail gives creases a hand's breadth apart: finer cells would only add
            // triangles, which the renderer pays for in each frame. Foil laid in broad sheets, whose creases are
            // further apart, takes as few cells as it has creases.
            const float cell = _creases > 0 ? _creases : _detail / (_crinkle > 0 ? 2.0f : 1);
            const auto cellsAlong = [&](Vector2 from, Vector2 to, int least) {
                const float needed = std::ceil(Vector3::Distance(place(from), place(to)) / cell);
                return std::max(least, int(std::min(needed, 64.0f)));
            };
            const int across = cellsAlong({0, 0.5f}, {1, 0.5f}, segments),
                      up = cellsAlong({0.5f, 0}, {0.5f, 1}, segmentRows);
            if (_mesh.vertices.size() + std::size_t(across + 1) * (up + 1) > MOST_VERTICES)
                _step.Fail("the part would have more than " + std::to_string(MOST_VERTICES) + " vertices");
            // The grid goes to the last sub-mesh, so the one it belongs in is put last for the while.
            const bool isMatt = !finish.IsShiny(_foils);
            if (isMatt)
                std::swap(_mesh.subMeshes[MATT], _mesh.subMeshes[SHINY]);
            AddGrid(_mesh, across, up, [&](Vector2 at) {
                const Vertex vertex = vertexAt({(column + at.x) / columns, (row + at.y) / rows});
                Vector3 normal = Vector3::Scale(vertex.normal, _flip).Normalized();
                const Vector3 position = Vector3::Scale(vertex.position + _shift, _flip);
                float tint = 1;
                // Crinkled foil is small flat facets between sharp creases: the normals tip a little this way and
                // that, each crease folding them back, so that the glints are many and small while the foil's
                // brightness stays even, save a little shade in the deeper folds.
                if (_crinkle > 0) {
                    const float waves = _creases > 0 ? CREASE_WAVES / _creases : 9;
                    const Vector3 p = position * waves + Vector3::One() * float(_step.Seed({"hidden", "creases"}) % 97);
                    const auto crease = [](float n) { return 1 - 2 * std::abs(n); };
                    const Vector3 bend{crease(Noise(p)), crease(Noise(p + Vector3{17.3f, 0, 0})),
                                       crease(Noise(p + Vector3{0, 0, 31.7f}))};
                    normal = (normal + bend * (0.55f * _bend)).Normalized();
                    tint = 1 - 0.18f * _bend * std::abs(Noise(p * 1.7f));
                }
                // The alpha tells a shiny finish how crinkled it is, for the facets that it draws finer than this.
                _mesh.colors.push_back(ToColor32(Grey(std::clamp(tint, 0.0f, 1.0f)), 1 - _crinkle));
                const float out = Mix(_reach.x, _reach.y, at.y), around = at.x * 2 * PI;
                const Vector2 laid =
                    _even   ? Vector2{0.5f, 0.5f}
                    : _flat ? Vector2{0.5f + 0.5f * out * std::cos(around), 0.5f + 0.5f * out * std::sin(around)}
                            : at;
                return Vertex{position, normal, finish.Uv(laid)};
            });
            if (isMatt)
                std::swap(_mesh.subMeshes[MATT], _mesh.subMeshes[SHINY]);
        }
    }

    int TilesAlong(float length) const { return int(std::clamp(std::round(length / _tile), 1.0f, 64.0f)); }

    /// `back`, if any, is the finish of the face towards the box's own -Y, such as the back of a solar wing; `edge`
    /// that of a thin panel's narrow edges, bare metal unless given, such as a dark fin's own dark paint. The faces
    /// named in `hidden` (as the cube's: "zm" towards its own -Z) are left out.
    void Box(Vector3 centre, Vector3 half, Quaternion turn, Finish finish, std::optional<Finish> back = {},
             std::span<const std::string> hidden = {}, std::optional<Finish> edge = {}) {
        for (const CubeFace& face : CUBE_FACES) {
            if (std::ranges::find(hidden, face.name) != hidden.end())
                continue;
            const float across = 2 * std::abs(Vector3::Dot(face.right, half)),
                        up = 2 * std::abs(Vector3::Dot(face.up, half));
            // The edges of a thin panel are too narrow to show a pattern.
            const bool isEdge = std::min(across, up) < _tile / 10;
            const Finish own = back && Vector3::Dot(face.middle, Vector3::Up()) < -0.5f ? *back : finish;
            _even = isEdge && _evenEdges;
            AddBoxFace(face, centre, half, turn, isEdge ? edge.value_or(*Finish::Named("metal")) : own,
                       isEdge ? 1 : TilesAlong(across), isEdge ? 1 : TilesAlong(up));
            _even = false;
        }
    }

    /// Turns the line from `start` to `end`, each a radius and a height, around `axis`. It faces to its right.
    /// `sweep` degrees of it, from `first`.
    /// `rows` swatches along it, one unless given.
    void Lathe(Finish finish, Vector3 base, Vector3 axis, Vector2 start, Vector2 end, int sides, int columns = 1,
               float first = 0, float sweep = 360, int rows = 1) {
        const Vector2 along = end - start;
        Curved(finish, base, axis, {start, along}, {end, along}, sides, columns, first, sweep, rows);
    }

    /// A lathe whose profile curves: the line from one point to the other, each with the way the profile runs there,
    /// which the normals follow from one end to the other, so that a curved surface shades smoothly across its bands.
    void Curved(Finish finish, Vector3 base, Vector3 axis, std::pair<Vector2, Vector2> start,
                std::pair<Vector2, Vector2> end, int sides, int columns = 1, float first = 0, float sweep = 360,
                int rows = 1) {
        const Quaternion turn = Quaternion::FromToRotation(Vector3::Up(), axis);
        const Vector2 from = start.second.Normalized(), to = end.second.Normalized();
        // Seen from further off, a round shape of many sides keeps its outline in half as many, its normals as smooth.
        const float widest = std::max(std::abs(start.first.x), std::abs(end.first.x));
        while (_sag > 0 && !_keepSides && sweep >= 360 && sides >= 12 && sides % 2 == 0 &&
               widest * (1 - std::cos(PI / float(sides / 2))) < _sag)
            sides /= 2;
        AddSheetOfLathe(finish, columns, rows, sides, [&](Vector2 at) {
            const Vector2 point = Mix(start.first, end.first, at.y), along = Mix(from, to, at.y).Normalized();
            const Vector3 outwards = turn * DirectionOf(0, first + at.x * sweep);
            return Vertex{base + outwards * point.x + axis * point.y, outwards * along.y - axis * along.x};
        });
    }

    /// A prism between the same two rims as `Lathe`'s: each of its `sides` a flat face with its own normal, lit
    /// evenly across as a flat panel is, rather than shading smoothly round a drum.
    void Prism(Finish finish, Vector3 base, Vector3 axis, Vector2 start, Vector2 end, int sides) {
        const Quaternion turn = Quaternion::FromToRotation(Vector3::Up(), axis);
        for (int side = 0; side < sides; ++side) {
            const float first = 360.0f * float(side) / float(sides), last = 360.0f * float(side + 1) / float(sides);
            const Vector3 a = turn * DirectionOf(0, first), b = turn * DirectionOf(0, last);
            const Vector3 rim0 = a * start.x + axis * start.y, rim1 = a * end.x + axis * end.y;
            const Vector3 normal = Vector3::Cross(rim1 - rim0, b - a).Normalized();
            Sheet(finish, 1, 1, 1, 1, [&](Vector2 at) {
                const Vector3 across = Mix(a, b, at.x);
                return Vertex{base + across * Mix(start.x, end.x, at.y) + axis * Mix(start.y, end.y, at.y),
                              Vector3::Dot(normal, a + b) >= 0 ? normal : -normal};
            });
        }
    }

    /// A solid of revolution through the points of `profile` (radius, height), closed or not.
    void Turned(Finish finish, Vector3 base, Vector3 axis, std::span<const Vector2> profile, int sides) {
        for (std::size_t i = 0; i + 1 < profile.size(); ++i)
            Lathe(finish, base, axis, profile[i], profile[i + 1], sides);
    }

private:
    void AddBoxFace(const CubeFace& face, Vector3 centre, Vector3 half, Quaternion turn, Finish finish, int columns,
                    int rows) {
        Sheet(finish, columns, rows, 1, 1, [&](Vector2 at) {
            return Vertex{centre + turn * Vector3::Scale(face.PointAt(at), half), turn * face.middle};
        });
    }

    void AddSheetOfLathe(Finish finish, int columns, int rows, int sides,
                         const std::function<Vertex(Vector2)>& vertexAt) {
        Sheet(finish, columns, rows, std::max(1, sides / columns), 1, vertexAt);
    }

    MeshData& _mesh;
    const Step& _step;
    float _detail, _sag, _tile = 1.5f, _crinkle = 0, _bend = 0, _creases = 0;
    bool _flat = false, _evenEdges = false, _even = false, _far = false, _keepSides = false;
    Vector2 _reach{1, 0};
    Finish::Foils _foils;
    Vector3 _shift, _flip = Vector3::One();
};

void AddBox(Shaper& shaper, const Step& step) {
    // Faces that another part covers whole, as a panel's back against the frame it is fixed to, which only cost
    // triangles.
    std::vector<std::string> hidden;
    if (step.Has("hidden")) {
        const std::string& names = step.Text("hidden");
        for (std::size_t from = 0; from <= names.size();) {
            const std::size_t to = std::min(names.find(',', from), names.size());
            hidden.push_back(names.substr(from, to - from));
            from = to + 1;
        }
    }
    for (const std::string& name : hidden)
        if (std::ranges::find(CUBE_FACES, name, &CubeFace::name) == std::end(CUBE_FACES))
            step.Fail("hidden must name a box's faces: xp, xm, yp, ym, zp, zm");
    shaper.EvenEdges(step.Number("evenedge", 0) != 0);
    shaper.Box(step.Triple("at"), step.Triple("size") / 2, Quaternion::Euler(step.Triple("turn", Vector3{})),
               ReadFinish(step, "finish"), step.Has("back") ? std::optional(ReadFinish(step, "back")) : std::nullopt,
               hidden, step.Has("edge") ? std::optional(ReadFinish(step, "edge")) : std::nullopt);
    shaper.EvenEdges(false);
}

void AddTube(Shaper& shaper, const Step& step) {
    const Vector3 from = step.Triple("from"), span = step.Triple("to") - from, axis = span.Normalized();
    if (span.Magnitude() <= 0)
        step.Fail("a tube must have a length");
    const Vector2 radii = step.Pair("radius");
    const int sides = std::min(step.Count("sides", std::max(radii.x, radii.y) < 0.1f ? 6 : 24), MOST_SIDES);
    const Finish finish = ReadFinish(step, "finish");
    const Vector2 start{radii.x, 0}, end{radii.y, span.Magnitude()};
    const int columns = std::max(radii.x, radii.y) * 2 * PI > 3 * step.Number("tile", 1.5f) && sides % 4 == 0 ? 4 : 1;
    // A part of a turn, such as a fender, is open at its ends and has no caps.
    const float sweep = step.Number("sweep", 360);
    if (sweep < 360) {
        if (!(sweep > 0))
            step.Fail("sweep must be above zero");
        // Seen from both sides.
        shaper.Lathe(finish, from, axis, start, end, sides, 1, step.Number("start", 0), sweep);
        shaper.Lathe(finish, from, axis, end, start, sides, 1, step.Number("start", 0), sweep);
        return;
    }
    // A whole tube of few sides, such as a triangular window, may be turned about its axis by `start` degrees, so that
    // its corners point the way they must.
    const float first = step.Number("start", 0);
    // A faceted tube, such as the lander's cabin, is a prism of flat panels. A shallow cone, such as a probe's back
    // cover, may have its blanket laid flat across it as seen along its axis, so that the blanket's straight folds
    // stay straight rather than curling round it in arcs.
    if (step.Number("faceted", 0) != 0) {
        shaper.Prism(finish, from, axis, start, end, sides);
    } else if (step.Number("flat", 0) != 0) {
        const float widest = std::max(radii.x, radii.y);
        shaper.LayFlat(true, radii / widest);
        shaper.Lathe(finish, from, axis, start, end, sides);
        shaper.LayFlat(false);
    } else {
        // The finish stretches once along the tube, or repeats every `along` metres, as a module's panels do.
        const int rows =
            step.Has("along") ? std::clamp(int(std::round(span.Magnitude() / step.Number("along"))), 1, 64) : 1;
        shaper.Lathe(finish, from, axis, start, end, sides, columns, first, 360, rows);
    }
    shaper.Lathe(ReadFinish(step, "base", step.Text("finish")), from, axis, {}, start, sides, 1, first);
    // A cap that bears a picture, such as the record's cover, has it laid flat across it.
    shaper.LayFlat(step.Number("picture", 0) != 0);
    shaper.Lathe(ReadFinish(step, "cap", step.Text("finish")), from, axis, end, {0, end.y}, sides, 1, first);
    shaper.LayFlat(false);
}

/// A paraboloid with two sides, `depth` times its radius deep at the rim, and a feed at its focus.
void AddDish(Shaper& shaper, const Step& step) {
    const Vector3 base = step.Triple("at"), axis = step.Triple("toward").Normalized();
    const float radius = step.Number("radius"), depth = step.Number("depth", 0.3f);
    if (radius <= 0 || depth <= 0 || axis == Vector3{})
        step.Fail("a dish needs a radius, a depth and a direction");
    // Light is baked at the vertices: a large dish takes more rings of them, so that its face shades off smoothly.
    // A large dish seen near takes more sides, so that its rim stays round.
    const int BANDS = std::clamp(step.Count("bands", 4), 1, 32), SIDES = std::clamp(step.Count("sides", 32), 8, 128);
    const auto profile = [&](int band) {
        const float out = float(band) / float(BANDS);
        return Vector2{out, depth * out * out} * radius;
    };
    // The way the profile runs at a band's edge, outwards: the normals follow it, so that the face shades smoothly.
    const auto slope = [&](int band) { return Vector2{1, 2 * depth * float(band) / float(BANDS)}; };
    const Finish front = ReadFinish(step, "finish"), back = ReadFinish(step, "back", step.Text("finish"));
    // An umbrella of wire mesh, such as the lunar rover's, is seen through: its face is drawn as the net's hoops and
    // the wires out from the hub between them, over which the ribs stand.
    const int hoops = std::min(step.Count("mesh", 0), MOST_SIDES);
    // Each band takes the whole swatch unless the finish is laid flat across the dish as seen along its axis: one
    // swatch over the whole face, so that from afar, where a narrow band's swatch shrinks to a texel or two, its
    // neighbours in the atlas do not bleed into it in rings of dots, and a blanket's pattern does not ring it.
    const bool flat = step.Number("flat", 0) != 0;
    const auto out = [&](int band) { return float(band) / float(BANDS); };
    for (int band = 0; band < BANDS && hoops == 0; ++band) {
        shaper.LayFlat(flat, {out(band + 1), out(band)});
        shaper.Curved(front, base, axis, {profile(band + 1), slope(band + 1) * -1}, {profile(band), slope(band) * -1},
                      SIDES);
        shaper.LayFlat(flat, {out(band), out(band + 1)});
        shaper.Curved(back, base, axis, {profile(band), slope(band)}, {profile(band + 1), slope(band + 1)}, SIDES);
    }
    shaper.LayFlat(false);
    // An umbrella's ribs, out along its face from the hub to the rim, and the rim's hoop.
    const int ribs = std::min(step.Count("ribs", 0), MOST_SIDES);
    const Finish rib = ReadFinish(step, "ribfinish", "metal");
    const float thick = radius * 0.02f;
    const Vector3 side = Across(axis), other = Vector3::Cross(axis, side);
    const auto onFace = [&](float out, float angle) {
        const float a = angle * DEG_TO_RAD;
        return base + (side * std::cos(a) + other * std::sin(a)) * (out * radius) +
               axis * (depth * out * out * radius + thick);
    };
    for (int n = 0; n < ribs; ++n) {
        const float angle = 360.0f * n / ribs;
        for (int band = 0; band < BANDS; ++band) {
            const Vector3 p = onFace(float(band) / BANDS, angle), q = onFace(float(band + 1) / BANDS, angle);
            shaper.Lathe(rib, p, (q - p).Normalized(), {thick, 0}, {thick, (q - p).Magnitude()}, 4);
        }
    }
    if (hoops > 0) {
        const int wires = std::min(step.Count("wires", 40), MOST_SIDES);
        const float wire = radius * step.Number("wire", 0.008f);
        const auto thread = [&](Vector3 p, Vector3 q) {
            shaper.Lathe(front, p, (q - p).Normalized(), {wire, 0}, {wire, (q - p).Magnitude()}, 3);
        };
        // From afar each hoop is drawn in half as many chords, while they stay within a pixel of the circle.
        const int chords = shaper.IsFar() && wires % 2 == 0 && radius * (1 - std::cos(2 * PI / float(wires))) < FAR_SAG
                               ? wires / 2
                               : wires;
        for (int hoop = 1; hoop <= hoops; ++hoop)
            for (int n = 0; n < chords; ++n)
                thread(onFace(float(hoop) / hoops, 360.0f * n / chords),
                       onFace(float(hoop) / hoops, 360.0f * (n + 1) / chords));
        for (int n = 0; n < wires; ++n)
            for (int run = 0; run < hoops - 1; ++run)
                thread(onFace(float(run + 1) / hoops, 360.0f * n / wires),
                       onFace(float(run + 2) / hoops, 360.0f * n / wires));
    }
    for (int n = 0; n < 2 * ribs; ++n) {
        const Vector3 p = onFace(1, 180.0f * n / ribs), q = onFace(1, 180.0f * (n + 1) / ribs);
        shaper.Lathe(rib, p, (q - p).Normalized(), {thick, 0}, {thick, (q - p).Magnitude()}, 4);
    }
    if (step.Number("feed", 1) != 0) {
        const float focus = radius / (4 * depth);
        shaper.Lathe(*Finish::Named("metal"), base, axis, {radius / 14, 0}, {radius / 30, focus}, 6);
        shaper.Lathe(*Finish::Named("metal"), base + axis * focus, axis, {radius / 12, 0}, {0, 0}, 8);
    }
}

/// A flat sheet from its hinge line's middle `from` out to `to`, `width` across, its face towards `facing`.
void AddPanel(Shaper& shaper, const Step& step) {
    const Vector3 from = step.Triple("from"), to = step.Triple("to");
    const Vector3 along = to - from, facing = step.Triple("facing", Vector3::Up()).Normalized();
    const Vector3 across = Vector3::Cross(facing, along).Normalized();
    const Vector3 normal = Vector3::Cross(along, across).Normalized();
    if (along.Magnitude() <= 0 || across == Vector3{})
        step.Fail("a panel needs a length, and a face that is not along it");
    shaper.EvenEdges(step.Number("evenedge", 0) != 0);
    const float width = step.Number("width"), thick = step.Number("thick", 0.04f);
    const auto edge = step.Has("edge") ? std::optional(ReadFinish(step, "edge")) : std::nullopt;
    if (step.Has("back"))
        // A box's back is its face towards its own -Y: the panel is laid with its face up.
        shaper.Box((from + to) / 2, Vector3{width / 2, thick / 2, along.Magnitude() / 2},
                   Quaternion::LookRotation(along, normal), ReadFinish(step, "finish"), ReadFinish(step, "back"), {},
                   edge);
    else
        shaper.Box((from + to) / 2, Vector3{width / 2, along.Magnitude() / 2, thick / 2},
                   Quaternion::LookRotation(normal, along), ReadFinish(step, "finish"), std::nullopt, {}, edge);
    shaper.EvenEdges(false);
}

/// A strut from the body to a footpad at `to`, which stands on the ground below it.
void AddLeg(Shaper& shaper, const Step& step) {
    const Vector3 from = step.Triple("from"), to = step.Triple("to");
    const float radius = step.Number("radius"), pad = step.Number("pad", 0);
    const Finish finish = ReadFinish(step, "finish");
    const Vector3 axis = (to - from).Normalized();
    shaper.Lathe(finish, from, axis, {radius, 0}, {radius, (to - from).Magnitude()}, 8);
    if (pad > 0) {
        // A shallow dish, its rim rolled over and its floor sunk round the strut's foot, as the landers' pads were.
        const Vector2 profile[] = {{0, 0},
                                   {pad * 0.92f, 0},
                                   {pad, pad * 0.12f},
                                   {pad * 0.98f, pad * 0.3f},
                                   {pad * 0.9f, pad * 0.36f},
                                   {pad * 0.6f, pad * 0.26f},
                                   {radius * 1.5f, pad * 0.2f},
                                   {0, pad * 0.2f}};
        const Vector3 ground = to - Vector3::Up() * (pad * 0.3f);
        // Its underside and rim, which ploughed into the soil as it landed, may wear a finish of their own.
        const Finish top = ReadFinish(step, "padfinish", step.Text("finish"));
        const Finish rim = step.Has("padrim") ? ReadFinish(step, "padrim") : top;
        shaper.Turned(rim, ground, Vector3::Up(), std::span(profile).first(5), 24);
        shaper.Turned(top, ground, Vector3::Up(), std::span(profile).subspan(4), 24);
    }
}

/// A wheel about `axle` through `at`, whose outermost radius is `radius`: `kind=mesh` is woven wire with chevron
/// treads, `grouser` a thin aluminium drum with low chevron grousers on its closed tread, open on its outer face to
/// show its curved flexure spokes against the inside of the drum, `solid` a plain tyre.
struct WheelFrame {
    Vector3 centre, axle, side;
};

/// Metal chevrons round a wheel's tread, each `length` long along the way it rolls and standing `height` out of it:
/// two halves leaning back from the middle, the pair spanning `span` of the tyre's width end to end. The corners of a
/// flat cleat stand out beyond its middle, so the cleat is sunk until they reach just the wheel's radius.
void AddChevrons(Shaper& shaper, const WheelFrame& wheel, float radius, float width, float height, float length,
                 int cleats, Finish finish, float span = 0.76f) {
    constexpr float LEANING = 28.0f;
    const float stretch = span / 0.76f;
    const Vector3 half{width * 0.26f * stretch, height / 2, length / 2};
    const float reach = half.x * std::sin(LEANING * DEG_TO_RAD) + half.z * std::cos(LEANING * DEG_TO_RAD);
    const float top = std::sqrt(std::max(radius * radius - reach * reach, 0.0f));
    for (int cleat = 0; cleat < cleats; ++cleat) {
        const float angle = 360.0f * cleat / cleats;
        const Vector3 out = Quaternion::AngleAxis(angle, wheel.axle) * wheel.side;
        const Vector3 ahead = Vector3::Cross(wheel.axle, out);
        for (const float sign : {-1.0f, 1.0f}) {
            const Vector3 middle = wheel.centre + out * (top - height / 2) + wheel.axle * (sign * width / 4 * stretch);
            const Quaternion lean = Quaternion::AngleAxis(sign * LEANING, out);
            shaper.Box(middle, half, lean * Quaternion::LookRotation(ahead, out), finish);
        }
    }
}

/// `far` builds the wire wheel for a camera that stands far enough off not to tell its wires' bends: each wire in
/// fewer straight runs and its hoops, frame and hub round in fewer sides.
void AddWheel(Shaper& shaper, const Step& step, float& outermost, bool far) {
    const Vector3 centre = step.Triple("at"), axle = step.Triple("axle", Vector3::Forward()).Normalized();
    const float radius = step.Number("radius"), width = step.Number("width");
    const std::string& kind = step.Text("kind");
    if (radius <= 0 || width <= 0)
        step.Fail("a wheel needs a radius and a width");
    if (kind != "mesh" && kind != "grouser" && kind != "solid")
        step.Fail("kind must be mesh, grouser or solid");
    const bool grouser = kind == "grouser";
    const float tread = kind == "solid" ? 0 : radius * (kind == "mesh" ? 0.025f : 0.03f), rim = radius - tread;
    outermost = radius;
    const Vector3 inner = centre - axle * (width / 2);
    const Finish tyre = ReadFinish(step, "finish"), hub = ReadFinish(step, "hub");
    const int SIDES = grouser ? 32 : 40;
    const Vector3 side = Across(axle);
    const int cleats = std::min(step.Count("treads", kind == "mesh" ? 18 : 24), MOST_SIDES);
    if (grouser) {
        // A closed drum with crisp edges: its outline a clean cylinder. Inside it the same bare metal, lit where the
        // open face lets the light in.
        const Vector2 drum[] = {{rim * 0.97f, 0}, {rim, width * 0.02f}, {rim, width * 0.98f}, {rim * 0.97f, width}};
        // From the middle distance its outline would keep in half the sides, but not the soft shade baked round it,
        // under the grousers that stand out of it.
        shaper.KeepSides(!shaper.IsFar());
        shaper.Turned(tyre, inner, axle, drum, SIDES);
        shaper.KeepSides(false);
        // Inside, where it mirrors nothing but itself, the drum is drawn matt.
        const Finish within = ReadFinish(step, "inside", step.Text("finish"));
        const Vector2 inside[] = {{rim * 0.96f, width}, {rim * 0.96f, 0}};
        shaper.Turned(within, inner, axle, inside, SIDES);
        // Both faces are open: the drum is a thin skin on six flexures, which from the body's side show as curved
        // bands in front of the drum's inside, round the drive's dark housing in the middle, from the inner face out
        // to the hub, with its mounting plate.
        const Finish housing = ReadFinish(step, "drive", "dural");
        const Vector2 drive[] = {{0, width * 0.01f},
                                 {radius * 0.3f, width * 0.01f},
                                 {radius * 0.3f, width * 0.55f},
                                 {radius * 0.24f, width * 0.72f}};
        shaper.Turned(housing, inner, axle, drive, 24);
        // Low chevrons pressed up out of the skin, their point ahead: each half from the middle line out to the edge,
        // trailing back, and only a grouser's height over the drum.
        constexpr float LEANING = 22;
        const float halfSpan = width * 0.235f, thick = radius * 0.035f;
        const Vector3 half{halfSpan / std::cos(LEANING * DEG_TO_RAD), tread / 2, thick / 2};
        // A flat cleat's ends stand out beyond its middle, so it is sunk until they reach just the wheel's radius.
        const float reach = half.x * std::sin(LEANING * DEG_TO_RAD) + half.z * std::cos(LEANING * DEG_TO_RAD);
        const float top = std::sqrt(std::max(radius * radius - reach * reach, 0.0f));
        // The grousers may be drawn matt: their small faces, turned every way, would each mirror the sky or the
        // ground on their own and speckle the tread seen from a few metres.
        const Finish cleatFinish = ReadFinish(step, "grouserfinish", step.Text("finish"));
        for (int cleat = 0; cleat < cleats; ++cleat) {
            for (const float sign : {-1.0f, 1.0f}) {
                const float trail = halfSpan * std::tan(LEANING * DEG_TO_RAD) / rim * Engine::Mathf::RAD_TO_DEG;
                const float angle = 360.0f * cleat / cleats - trail;
                const Vector3 out = Quaternion::AngleAxis(angle, axle) * side;
                const Vector3 ahead = Vector3::Cross(axle, out);
                const Vector3 middle = centre + out * (top - tread / 2) + axle * (sign * halfSpan);
                const Quaternion frame =
                    Quaternion::AngleAxis(sign * LEANING, out) * Quaternion::LookRotation(ahead, out);
                // A grouser's faces stand a few millimetres high, under a pixel from a few metres: shaded as they
                // face, the ones turned from the Sun each drew a black pixel and peppered the bright tread. Lit
                // nearly as the skin they stand on, they show as a faint zig-zag of lighter and darker lines.
                // Its underside lies between the drum's two skins, where no eye sees it, and is left out.
                static const std::string UNDERSIDE[] = {"ym"};
                const std::size_t first = shaper.VertexCount();
                shaper.Box(middle, half, frame, cleatFinish, {}, UNDERSIDE, cleatFinish);
                shaper.LeanNormals(first, centre, axle, GROUSER_LEAN);
            }
        }
    } else if (kind == "mesh") {
        // An open tyre of woven wire, the lunar rover's: two sets of wires winding across it from the hub's rim on
        // one face, over the tread, to the rim on the other, crossing in a diamond lattice through which the inner
        // frame, the far side and the ground behind show; a hoop at each shoulder of the tread and at each rim.
        const float wire = radius * step.Number("wire", 0.011f), top = rim - wire;
        const float rimRadius = radius * step.Number("hubsize", 0.5f);
        const Vector2 profile[] = {{rimRadius, 0},
                                   {top * 0.78f, 0.01f * width},
                                   {top * 0.93f, 0.05f * width},
                                   {top, 0.16f * width},
                                   {top, 0.5f * width},
                                   {top, 0.84f * width},
                                   {top * 0.93f, 0.95f * width},
                                   {top * 0.78f, 0.99f * width},
                                   {rimRadius, width}};
        std::vector<float> lengths{0};
        for (std::size_t i = 1; i < std::size(profile); ++i)
            lengths.push_back(lengths.back() + (profile[i] - profile[i - 1]).Magnitude());
        // Where along the profile a share `t` of its length lies, as a radius and a height over the inner face.
        const auto onProfile = [&](float t) {
            const float at = t * lengths.back();
            std::size_t i = 1;
            while (i + 1 < lengths.size() && lengths[i] < at)
                ++i;
            return Mix(profile[i - 1], profile[i],
                       (at - lengths[i - 1]) / std::max(lengths[i] - lengths[i - 1], 1e-6f));
        };
        const auto point = [&](Vector2 shape, float angle) {
            return inner + axle * shape.y + Quaternion::AngleAxis(angle, axle) * side * shape.x;
        };
        const auto strand = [&](Vector3 from, Vector3 to) {
            const Vector3 run = to - from;
            if (run.Magnitude() > 1e-5f)
                shaper.Lathe(tyre, from, run.Normalized(), {wire, 0}, {wire, run.Magnitude()}, 3);
        };
        const int strands = std::min(step.Count("strands", 28), MOST_SIDES);
        // Each wire turns this far about the axle on its way across, so that the lattice's diamonds come out about as
        // long as they are wide over the tread.
        const float twist = lengths.back() / top * Engine::Mathf::RAD_TO_DEG;
        // Straight runs a wire is drawn in, at the profile's corners and between them: each turns some 10 degrees
        // about the axle, so a run strays under 3 mm from the wire's curve, less than a pixel from the camera's
        // nearest point, and the four tyres hold tens of thousands of them.
        // From afar, runs three times as long stray some 1.4 cm, under a pixel from there in a window 1280 pixels tall.
        const int RUNS = far ? 3 : 8;
        for (int k = 0; k < strands; ++k)
            for (const float sense : {-1.0f, 1.0f})
                for (int run = 0; run < RUNS; ++run) {
                    const float t0 = float(run) / RUNS, t1 = float(run + 1) / RUNS;
                    const float start = 360.0f * float(k) / float(strands);
                    strand(point(onProfile(t0), start + sense * twist * t0),
                           point(onProfile(t1), start + sense * twist * t1));
                }
        const int hoopRuns = far ? strands / 2 : strands;
        for (const std::size_t hoop : {std::size_t(0), std::size_t(3), std::size_t(5), std::size_t(8)})
            for (int k = 0; k < hoopRuns; ++k)
                strand(point(profile[hoop], 360.0f * float(k) / float(hoopRuns)),
                       point(profile[hoop], 360.0f * float(k + 1) / float(hoopRuns)));
        // The inner frame that stops the tyre's wires from being crushed: a titanium hoop inside the tread, on
        // spokes out from the hub.
        const Finish frame = ReadFinish(step, "framefinish", "metal");
        const float inside = top * 0.8f;
        const int frameRuns = far ? 8 : 16;
        for (int k = 0; k < frameRuns; ++k) {
            const float a0 = 360.0f / float(frameRuns) * float(k), a1 = a0 + 360.0f / float(frameRuns);
            for (const float h : {0.3f * width, 0.7f * width})
                shaper.Lathe(frame, point({inside, h}, a0),
                             (point({inside, h}, a1) - point({inside, h}, a0)).Normalized(), {wire * 1.6f, 0},
                             {wire * 1.6f, (point({inside, h}, a1) - point({inside, h}, a0)).Magnitude()}, 3);
            if (far || k % 2 == 0) {
                const Vector3 from = point({rimRadius, 0.5f * width}, a0), to = point({inside, 0.5f * width}, a0);
                shaper.Lathe(frame, from, (to - from).Normalized(), {wire * 1.6f, 0},
                             {wire * 1.6f, (to - from).Magnitude()}, 3);
            }
        }
        // The hub's drum between the two rims, closed at the inner face.
        const Vector2 drum[] = {{rimRadius, width}, {rimRadius, 0}, {0, 0}};
        shaper.Turned(hub, inner, axle, drum, far ? 12 : 24);
        // Titanium chevrons riveted over half of the tread: broad plates, each about as long along the way the wheel
        // rolls as the gap to the next, standing a little proud of the wires so that they read as a bright band of
        // V's round the tyre; with a `treadspan` near the whole width their ends reach out over the shoulders, where
        // a wheel seen from its side shows them.
        const float plate = 2 * PI * radius / float(std::max(cleats, 1)) * step.Number("treadshare", 0.5f);
        const float span = step.Number("treadspan", 0.76f);
        if (!(span > 0 && span <= 1))
            step.Fail("treadspan must lie in 0..1");
        AddChevrons(shaper, {centre, axle, side}, radius, width,
                    std::max(tread, radius * step.Number("treadheight", 0.025f)), plate, cleats,
                    ReadFinish(step, "treadfinish", "metal"), span);
    } else {
        // The drum, a little crowned, seen from outside and from inside.
        const Vector2 drum[] = {{rim * 0.9f, 0}, {rim, width * 0.08f}, {rim, width * 0.92f}, {rim * 0.9f, width}};
        shaper.Turned(tyre, inner, axle, drum, SIDES);
        const Vector2 inside[] = {{rim * 0.88f, width}, {rim * 0.88f, 0}};
        shaper.Turned(*Finish::Named("black"), inner, axle, inside, SIDES);
        if (tread > 0)
            AddChevrons(shaper, {centre, axle, side}, radius, width, tread, radius * 0.14f, cleats,
                        *Finish::Named("metal"));
    }
    // The hub, on the outer face, and its spokes.
    const float hubRadius =
        radius * step.Number("hubsize", kind == "mesh" ? 0.5f : 0.22f) * (kind == "mesh" ? 0.9f : 1);
    const Vector3 outer = centre + axle * (width / 2);
    const Vector2 cap[] = {
        {hubRadius, -width * 0.3f}, {hubRadius, 0}, {hubRadius * 0.5f, width * 0.08f}, {0, width * 0.1f}};
    shaper.Turned(hub, outer, axle, cap, far && kind == "mesh" ? 12 : 24);
    if (kind == "mesh" && step.Has("capfinish")) {
        // The wire wheel's hub cap: a ring of bolts round the spun disc, and the drive's cap proud in its middle.
        const Finish boss = ReadFinish(step, "capfinish");
        const Vector2 middle[] = {{hubRadius * 0.34f, width * 0.05f},
                                  {hubRadius * 0.34f, width * 0.16f},
                                  {hubRadius * 0.26f, width * 0.19f},
                                  {0, width * 0.19f}};
        shaper.Turned(boss, outer, axle, middle, far ? 8 : 16);
        const int bolts = std::min(step.Count("bolts", 8), MOST_SIDES);
        for (int bolt = 0; bolt < bolts; ++bolt) {
            const Vector3 out = Quaternion::AngleAxis(360.0f * bolt / bolts, axle) * side;
            shaper.Box(outer + out * (hubRadius * 0.66f) + axle * (width * 0.055f),
                       Vector3::One() * (hubRadius * 0.05f), Quaternion::LookRotation(axle, out), boss);
        }
    }
    const int spokes = std::min(step.Has("spokes") ? step.Count("spokes") : grouser ? 6 : 0, MOST_SIDES);
    const Finish spokeFinish = ReadFinish(step, "spokefinish", step.Text("hub"));
    for (int spoke = 0; spoke < spokes; ++spoke) {
        // Curved titanium flexures: each an S from the hub out to the drum's inside, sweeping back along the turn and
        // in towards the drum's middle, in short straight runs.
        const int RUNS = grouser ? 6 : 4;
        const auto along = [&](float t) {
            const float r = hubRadius + (rim * (grouser ? 0.86f : 0.95f) - hubRadius) * t;
            const float sweep = 40 * std::sin(t * PI) * (1 - 0.5f * t) + 12 * t;
            const Vector3 out = Quaternion::AngleAxis(360.0f * spoke / spokes + sweep, axle) * side;
            return outer - axle * (width * (0.12f + (grouser ? 0.7f : 0.33f) * t * t)) + out * r;
        };
        for (int run = 0; run < RUNS; ++run) {
            const Vector3 p = along(float(run) / RUNS), q = along(float(run + 1) / RUNS);
            if (grouser) {
                // A drum's flexures are broad flat strips of titanium, as wide across the wheel's face as a hand's
                // breadth is narrow, so that from the side each reads as a curved band: each run a flat bar, a little
                // longer than its stretch so that the bars meet at the bends.
                const Vector3 run3 = q - p;
                const Vector3 half{radius * 0.07f, width * 0.06f, run3.Magnitude() / 2 + radius * 0.03f};
                shaper.Box((p + q) / 2, half, Quaternion::LookRotation(run3.Normalized(), axle), spokeFinish, {}, {},
                           spokeFinish);
            } else
                shaper.Lathe(spokeFinish, p, (q - p).Normalized(), {radius * 0.03f, 0},
                             {radius * 0.03f, (q - p).Magnitude()}, 4);
        }
    }
}

} // namespace

Finish::Foils CraftModel::Foils() const {
    return _place == Place::Moon    ? Finish::Foils::Creased
           : _place == Place::Mars  ? Finish::Foils::Faceted
           : _place == Place::Orbit ? (_panelled ? Finish::Foils::Panelled : Finish::Foils::Sheets)
                                    : Finish::Foils::Quilted;
}

std::optional<Place> PlaceNamed(std::string_view name) {
    const auto* found = std::ranges::find(PLACES, name, &std::pair<std::string_view, Place>::first);
    return found == std::end(PLACES) ? std::nullopt : std::optional(found->second);
}

void AppendMesh(MeshData& into, const MeshData& mesh, Vector3 offset) {
    into.subMeshes.resize(std::max(into.subMeshes.size(), mesh.subMeshes.size()));
    const auto first = std::uint32_t(into.vertices.size());
    for (const Vector3 vertex : mesh.vertices)
        into.vertices.push_back(vertex + offset);
    into.normals.insert(into.normals.end(), mesh.normals.begin(), mesh.normals.end());
    into.uv.insert(into.uv.end(), mesh.uv.begin(), mesh.uv.end());
    into.colors.insert(into.colors.end(), mesh.colors.begin(), mesh.colors.end());
    for (std::size_t sub = 0; sub < mesh.subMeshes.size(); ++sub) {
        for (const std::uint32_t index : mesh.subMeshes[sub])
            into.subMeshes[sub].push_back(first + index);
    }
}

MeshData CraftModel::Whole() const {
    MeshData whole;
    for (const CraftPart& part : _parts)
        AppendMesh(whole, part.mesh, part.pivot);
    return whole;
}

GroundBelow GroundBelowOf(const Step& header) {
    if (!header.Has("over"))
        return {};
    const Vector3 over = header.Triple("over");
    if (std::abs(over.x) > 60)
        header.Fail("over must lie within 60 degrees of the equator, where the relief's tiles reach");
    return {over.x, over.y, over.z};
}

CraftModel CraftModel::Read(const Recipe& recipe, Sight sight) {
    const bool far = sight == Sight::Far;
    const Step& header = recipe.steps.front();
    if (header.Verb() != "model")
        header.Fail("a craft starts with its model line");
    CraftModel model;
    model._name = recipe.name;
    const auto place = PlaceNamed(header.Text("place"));
    if (!place)
        header.Fail("place must be orbit, deep, saturn, moon or mars");
    model._place = *place;
    const std::string foils = TextOr(header, "foils", "sheets");
    if (foils != "sheets" && (foils != "panelled" || *place != Place::Orbit))
        header.Fail("foils may be panelled only in orbit");
    model._panelled = foils == "panelled";
    model._unit = header.Number("unit", 1);
    if (!(model._unit > 0))
        header.Fail("unit must be above zero");
    if (header.Has("ground"))
        model._ground = header.Number("ground") / model._unit;
    model._view = header.Triple("view", model._view).Normalized();
    model._toSun = header.Triple("sun", model._toSun).Normalized();
    if (header.Has("frame"))
        model._frame = {header.Triple("look", Vector3{}) / model._unit, header.Number("frame") / model._unit};
    if (header.Has("near")) {
        model._nearest = header.Number("near") / model._unit;
        if (!(*model._nearest > 0))
            header.Fail("near must be above zero");
    }
    model._weathered = header.Number("weathered", 0) != 0;
    if (header.Has("over") && *place != Place::Orbit)
        header.Fail("over is for a craft in orbit");
    model._below = GroundBelowOf(header);
    const float detail = header.Number("detail", 0.5f);
    if (!(detail > 0))
        header.Fail("detail must be above zero");
    // The craft's shapes are given upright, along its own axes, and the scene may hold it turned.
    const Quaternion held = Quaternion::Euler(header.Triple("turn", Vector3{}));
    header.CheckAllRead();

    // In metres until the end.
    std::vector<float> wheelRadii;
    std::vector<std::pair<std::size_t, Vector3>> faces;
    model._parts.push_back({.name = "body"});
    for (const Step& step : std::span(recipe.steps).subspan(1)) {
        if (step.Verb() == "part") {
            CraftPart part{.name = step.Text("name"), .parent = TextOr(step, "parent", "body")};
            part.pivot = step.Triple("pivot");
            part.axis = step.Triple("axis", Vector3{}).Normalized();
            const std::string kind = TextOr(step, "kind", "fixed");
            if (kind != "fixed" && kind != "hinge" && kind != "wheel")
                step.Fail("kind must be fixed, hinge or wheel");
            part.isWheel = kind == "wheel";
            part.rate = step.Number("rate", 0);
            part.thin = step.Number("thin", 0) != 0;
            if (step.Has("face"))
                faces.emplace_back(model._parts.size(), step.Triple("face").Normalized());
            if (kind != "fixed" && part.axis == Vector3{})
                step.Fail("a part that turns needs an axis");
            if ((part.rate != 0 || step.Has("face")) && (kind != "hinge" || part.isWheel))
                step.Fail("only a hinge follows the Sun");
            if (!(std::abs(part.rate) <= MOST_RATE))
                step.Fail("rate may be at most " + std::to_string(int(MOST_RATE)) + " degrees a minute");
            if (std::ranges::find(model._parts, part.name, &CraftPart::name) != model._parts.end())
                step.Fail("there is already a part named " + part.name);
            if (std::ranges::find(model._parts, part.parent, &CraftPart::name) == model._parts.end())
                step.Fail("there is no part named " + part.parent + " before this one");
            step.CheckAllRead();
            model._parts.push_back(std::move(part));
            continue;
        }
        CraftPart& part = model._parts.back();
        // A far wheel's runs are three times as long, and lit at their ends alone as the near ones are.
        // From the middle distance only the wheels, the rovers' heaviest parts seen from a few metres, are coarser.
        const bool wheel = step.Verb() == "wheel";
        const float sag = far ? FAR_SAG : sight == Sight::Middle && wheel ? MIDDLE_SAG : 0;
        Shaper shaper(part.mesh, step, far && wheel ? 3 * detail : detail, model.Foils(), far, sag);
        const std::string mirror = TextOr(step, "mirror", "none");
        Vector3 flipped = Vector3::One();
        if (mirror == "x" || mirror == "y" || mirror == "z")
            (mirror == "x" ? flipped.x : mirror == "y" ? flipped.y : flipped.z) = -1;
        else if (mirror != "none")
            step.Fail("mirror must be x, y or z");
        const Vector3 stride = step.Triple("stride", Vector3{});
        const int copies = step.Count("copies", 1);
        // How much of its finish's light the shape gives back, as a face that the Sun never reaches and that takes
        // less of the light round it than the craft's own shaded sides.
        const float tint = step.Number("tint", 1);
        if (!(tint >= 0 && tint <= 1))
            step.Fail("tint must lie within 0..1");
        const std::size_t firstVertex = part.mesh.colors.size();
        if (copies > MOST_COPIES)
            step.Fail("copies may be at most " + std::to_string(MOST_COPIES));
        for (int copy = 0; copy < copies; ++copy) {
            for (const Vector3 flip : {Vector3::One(), flipped}) {
                shaper.SetPlacement(stride * float(copy), flip);
                if (step.Verb() == "box")
                    AddBox(shaper, step);
                else if (step.Verb() == "tube")
                    AddTube(shaper, step);
                else if (step.Verb() == "dish")
                    AddDish(shaper, step);
                else if (step.Verb() == "panel")
                    AddPanel(shaper, step);
                else if (step.Verb() == "leg")
                    AddLeg(shaper, step);
                else if (step.Verb() == "wheel") {
                    float outermost = 0;
                    AddWheel(shaper, step, outermost, far);
                    if (part.isWheel && std::abs(outermost / model._unit / WHEEL_RADIUS - 1) > WHEEL_TOLERANCE)
                        step.Fail("a wheel that a scene spins must be " + std::to_string(WHEEL_RADIUS * model._unit) +
                                  " m in radius, since the model's unit is " + std::to_string(model._unit) + " m");
                } else
                    step.Fail("there is no shape named " + step.Verb());
                if (mirror == "none")
                    break;
            }
        }
        for (std::size_t v = firstVertex; v < part.mesh.colors.size(); ++v) {
            const Engine::Color color = part.mesh.colors[v].ToColor();
            part.mesh.colors[v] = Engine::Color32::From({color.r * tint, color.g * tint, color.b * tint, color.a});
        }
        step.CheckAllRead();
    }

    for (CraftPart& part : model._parts) {
        part.pivot /= model._unit;
        for (Vector3& vertex : part.mesh.vertices)
            vertex = vertex / model._unit - part.pivot;
        part.mesh.subMeshes.resize(2);
        if (part.mesh.vertices.empty() && part.name != "body")
            header.Fail("the part " + part.name + " has no shapes");
        const bool isNear = std::ranges::all_of(
            part.mesh.vertices, [&](Vector3 vertex) { return (vertex + part.pivot).Magnitude() < FARTHEST; });
        if (!isNear || !part.mesh.IsValid())
            header.Fail("the part " + part.name + " reaches too far for its unit");
    }
    for (CraftPart& part : model._parts) {
        part.pivot = held * part.pivot;
        part.axis = held * part.axis;
        for (Vector3& vertex : part.mesh.vertices)
            vertex = held * vertex;
        for (Vector3& normal : part.mesh.normals)
            normal = held * normal;
        for (Engine::Vector4& tangent : part.mesh.tangents) {
            const Vector3 along = held * Vector3{tangent.x, tangent.y, tangent.z};
            tangent = {along.x, along.y, along.z, tangent.w};
        }
    }
    for (const auto& [index, face] : faces)
        TurnToTheSun(model._parts[index], held * face, model._toSun);
    return model;
}

Bounds BoundsOf(const MeshData& mesh) {
    Bounds bounds;
    for (const Vector3 vertex : mesh.vertices) {
        bounds.low = Vector3::Min(bounds.low, vertex);
        bounds.high = Vector3::Max(bounds.high, vertex);
    }
    return bounds;
}

} // namespace Bake
