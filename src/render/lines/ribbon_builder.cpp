#include "render/lines/ribbon_builder.h"

#include "engine/graphics/camera.h"

#include <algorithm>

using namespace Engine;

namespace Orvane {
namespace {

/// In pixels, up to a view of REFERENCE_HEIGHT; beyond that lines grow with the view.
constexpr float LINE_WIDTH = 1.3f;
constexpr float REFERENCE_HEIGHT = 900;
/// How far a ribbon reaches beyond the line's edge, in pixels; the shader fades over twice this.
constexpr float FEATHER = 0.65f;
/// Vertices closer than this, in pixels, add triangles and no shape.
constexpr float MIN_STEP = 2.5f;
/// A gentle curve becomes chords of at most this length that stray no further than this from it, in pixels, and
/// over which its opacity changes little.
constexpr float MAX_CHORD = 48, MAX_SAG = 0.12f, MAX_ALPHA_STEP = 0.1f;
/// Lines are cut a little outside the view, so that their ends never show.
constexpr double GUARD_BAND = 1.05;
constexpr float MAX_DEPTH = 1 - 0x1p-21f;
constexpr int PLANE_COUNT = 5;

Vector2 NormalOf(Vector2 from, Vector2 to) {
    const Vector2 along = (to - from).Normalized();
    return {-along.y, along.x};
}

/// Whether the chord a-c can stand for the way over b. An arc's sag is its length times this turn, over 4.
bool IsNearlyStraight(Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 chord = b - a, step = c - b;
    const float turn = chord.x * step.y - chord.y * step.x;
    return Vector2::Dot(chord, step) > 0 && (c - a).SqrMagnitude() < MAX_CHORD * MAX_CHORD &&
           turn * turn < 16 * MAX_SAG * MAX_SAG * step.SqrMagnitude();
}

/// The offset that keeps the ribbon's width through a bend; a sharp one is blunted.
Vector2 Miter(Vector2 before, Vector2 after) {
    const Vector2 middle = (before + after).Normalized();
    return middle == Vector2::Zero() ? after : middle / std::max(Vector2::Dot(middle, after), 0.7f);
}

} // namespace

struct RibbonBuilder::ClipPoint {
    double x, y, z, w;

    /// Positive on the visible side of the near plane (0) or of a side plane (1 to 4).
    double Inside(int plane) const {
        switch (plane) {
        case 0: return w + z;
        case 1: return w * GUARD_BAND + x;
        case 2: return w * GUARD_BAND - x;
        case 3: return w * GUARD_BAND + y;
        default: return w * GUARD_BAND - y;
        }
    }

    ClipPoint Towards(const ClipPoint& to, double t) const {
        return {std::lerp(x, to.x, t), std::lerp(y, to.y, t), std::lerp(z, to.z, t), std::lerp(w, to.w, t)};
    }

    /// The part of the way to `to` that is in view (Liang and Barsky, 1984); empty when first >= second.
    std::pair<double, double> VisibleRange(const ClipPoint& to) const {
        double enter = 0, leave = 1;
        for (int plane = 0; plane < PLANE_COUNT; ++plane) {
            const double here = Inside(plane), there = to.Inside(plane);
            if (!std::isfinite(here + there) || (here < 0 && there < 0))
                return {1, 0};
            if (here < 0)
                enter = std::max(enter, here / (here - there));
            else if (there < 0)
                leave = std::min(leave, here / (here - there));
        }
        return {enter, leave};
    }
};

void RibbonBuilder::Begin(const Camera& camera) {
    _cameraPosition = camera.Object().Position();
    _projection = camera.ModelViewProjection(Matrix4x4::Translate(_cameraPosition));
    _halfSize = camera.PixelRect().Size() / 2;
    _halfWidth = LINE_WIDTH / 2 * std::max(1.0f, float(camera.PixelHeight()) / REFERENCE_HEIGHT);
    _mesh.Clear();
}

RibbonBuilder::ClipPoint RibbonBuilder::Project(const Matrix4x4& model, Vector3 point) const {
    const auto row = [](const Matrix4x4& matrix, int i, double x, double y, double z) {
        return matrix.m[i] * x + matrix.m[i + 4] * y + matrix.m[i + 8] * z + matrix.m[i + 12];
    };
    const double x = row(model, 0, point.x, point.y, point.z) - _cameraPosition.x;
    const double y = row(model, 1, point.x, point.y, point.z) - _cameraPosition.y;
    const double z = row(model, 2, point.x, point.y, point.z) - _cameraPosition.z;
    return {row(_projection, 0, x, y, z), row(_projection, 1, x, y, z), row(_projection, 2, x, y, z),
            row(_projection, 3, x, y, z)};
}

void RibbonBuilder::Add(std::span<const Vector3> points, std::span<const ColorByte> colors, Color tint,
                        const Matrix4x4& model) {
    ClipPoint to = Project(model, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const ClipPoint from = std::exchange(to, Project(model, points[i]));
        const auto [enter, leave] = from.VisibleRange(to);
        if (enter >= leave) {
            EndRun();
            continue;
        }
        const auto colorAt = [&](double t) { return Color::Lerp(colors[i - 1].color(), colors[i].color(), float(t)); };
        if (_run.empty())
            Extend(from.Towards(to, enter), colorAt(enter) * tint, false);
        Extend(from.Towards(to, leave), colorAt(leave) * tint, leave < 1 || i + 1 == points.size());
    }
}

void RibbonBuilder::Extend(const ClipPoint& point, Color color, bool endsRun) {
    if (point.w > 0) {
        const Vector2 position = Vector2::Scale({float(point.x / point.w), float(point.y / point.w)}, _halfSize);
        const bool crowded = !_run.empty() && (position - _run.back().position).SqrMagnitude() < MIN_STEP * MIN_STEP;
        if (!crowded || endsRun) {
            if (_run.size() > 1 && (crowded || CanReplaceLast(position, color)))
                _run.pop_back();
            _run.push_back({position, Mathf::Clamp(float(point.z / point.w), -1, MAX_DEPTH), color});
        }
    }
    if (endsRun)
        EndRun();
}

bool RibbonBuilder::CanReplaceLast(Vector2 position, Color color) const {
    const ScreenPoint& kept = _run[_run.size() - 2];
    return std::abs(color.a - kept.color.a) < MAX_ALPHA_STEP &&
           IsNearlyStraight(kept.position, _run.back().position, position);
}

void RibbonBuilder::EndRun() {
    const float reach = _halfWidth + FEATHER;
    MeshData& data = _mesh.Edit();
    for (std::size_t i = 0; _run.size() > 1 && i < _run.size(); ++i) {
        const std::size_t before = std::max<std::size_t>(i, 1), after = std::min(i + 1, _run.size() - 1);
        const Vector2 miter = Miter(NormalOf(_run[before - 1].position, _run[before].position),
                                    NormalOf(_run[after - 1].position, _run[after].position));
        if (i > 0)
            for (const std::uint32_t corner : {0, 1, 2, 2, 1, 3})
                data.subMeshes[0].push_back(std::uint32_t(data.vertices.size()) - 2 + corner);
        for (const float side : {-reach, reach}) {
            const Vector2 position = _run[i].position + miter * side;
            data.vertices.push_back({position.x / _halfSize.x, position.y / _halfSize.y, _run[i].depth});
            data.uv.push_back({side, _halfWidth});
            data.colors.push_back(Color32::From(_run[i].color));
        }
    }
    _run.clear();
}

} // namespace Orvane
