#include "engine/effects/skid_marks.h"

#include "engine/graphics/graphics.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

/// Marks float this far above the ground, so that they never sink into it where it curves.
constexpr float LIFT = 0.01f;
/// The texture repeats once in this many widths along the strip.
constexpr float TILE_WIDTHS = 4;

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

SkidMarks::SkidMarks(int capacity, float width)
    : _marks(std::size_t(std::max(capacity, 1))), _width(width), _mesh(Mesh::Create()) {
    _mesh->Edit().subMeshes.assign(1, {});
}

int SkidMarks::AddSkidMark(Vector3 point, Vector3 normal, float intensity, int previous) {
    if (!IsFinite(point) || !IsFinite(normal) || normal.SqrMagnitude() == 0)
        return previous;
    // Pressed soil is pressed once: where the strip runs over ground that an older mark already pressed, a crossing
    // or a later pass, the new mark darkens it only a share as much again, not darker at each pass.
    const float pressed = IsPressed(point, previous) ? PRESSED_AGAIN : 1;
    const int index = _next;
    _next = (_next + 1) % Capacity();
    _bounds.reset();
    _count = std::min(_count + 1, Capacity());

    const SceneObject& object = Object();
    Mark& mark = _marks[index];
    mark.normal = object.InverseTransformDirection(normal).Normalized();
    mark.point = object.InverseTransformPoint(point) + mark.normal * LIFT;
    mark.intensity = std::clamp(intensity, 0.0f, 1.0f) * pressed;
    mark.serial = _serial++;
    mark.previous = NONE;
    mark.along = 0;

    const bool joined = previous >= 0 && previous < Capacity() && previous != index && _marks[previous].serial >= 0;
    if (joined) {
        const Mark& before = _marks[previous];
        mark.previous = previous;
        mark.previousSerial = before.serial;
        const Vector3 along = mark.point - before.point;
        mark.along = before.along + along.Magnitude();
        // Sideways to the way the strip has run over the last width (or 32 marks), not just over the last short step:
        // marks laid every centimetre over bumpy ground would otherwise each turn a little, folding neighbouring
        // quads over one another.
        Vector3 baseline = along;
        for (int back = previous, steps = 0; steps < 32 && baseline.Magnitude() < _width; ++steps) {
            const Mark& link = _marks[back];
            if (link.previous == NONE || _marks[link.previous].serial != link.previousSerial)
                break;
            back = link.previous;
            baseline = mark.point - _marks[back].point;
        }
        Vector3 across = Vector3::Cross(mark.normal, baseline);
        across = across.SqrMagnitude() > 0 ? across.Normalized() : Vector3::Cross(mark.normal, Vector3::Right());
        mark.left = mark.point - across * (_width / 2);
        mark.right = mark.point + across * (_width / 2);
        // A strip's first mark learns its direction from the second.
        if (before.previous == NONE) {
            Mark& first = _marks[previous];
            first.left = first.point - across * (_width / 2);
            first.right = first.point + across * (_width / 2);
        }
    } else {
        mark.left = mark.right = mark.point;
    }
    WriteQuad(index);
    // The mark that this one took the place of may have been the start of another's quad.
    for (int other = 0; other < Capacity(); ++other)
        if (_marks[other].previous == index && _marks[other].previousSerial != mark.serial && other != index) {
            _marks[other].previous = NONE;
            WriteQuad(other);
        }
    return index;
}

bool SkidMarks::IsPressed(Vector3 point, int previous) const {
    const Vector3 local = Object().InverseTransformPoint(point);
    // The marks of the strip's last two widths, which the new one is laid beside and over, are its own.
    long recent = _serial;
    if (previous >= 0 && previous < Capacity() && _marks[previous].serial >= 0) {
        const float from = _marks[previous].along - 2 * _width;
        for (int back = previous, steps = 0; steps < Capacity(); ++steps) {
            const Mark& link = _marks[back];
            recent = link.serial;
            if (link.along < from || link.previous == NONE || _marks[link.previous].serial != link.previousSerial)
                break;
            back = link.previous;
        }
    }
    const float reach = _width / 2;
    return std::ranges::any_of(_marks, [&](const Mark& mark) {
        return mark.serial >= 0 && mark.serial < recent && mark.previous != NONE &&
               (mark.point - local).SqrMagnitude() < reach * reach;
    });
}

int SkidMarks::QuadCount() const {
    return int(std::ranges::count_if(_marks, [](const Mark& mark) { return mark.previous != NONE; }));
}

void SkidMarks::WriteQuad(int index) {
    MeshData& data = _mesh->Edit();
    const Mark& mark = _marks[index];
    const std::size_t first = std::size_t(index) * 4;
    auto& triangles = data.subMeshes[0];
    // The strip holds the marks' places laid so far, not the whole capacity: until the oldest is taken over, the
    // device is sent and draws only what lies on the ground.
    if (data.vertices.size() < first + 4) {
        data.vertices.resize(first + 4);
        data.normals.resize(first + 4, Vector3::Up());
        data.uv.resize(first + 4);
        data.colors.resize(first + 4, {255, 255, 255, 0});
        triangles.resize(std::size_t(index) * 6 + 6, 0);
    }
    const std::size_t corner = std::size_t(index) * 6;
    if (mark.previous == NONE) {
        std::fill_n(triangles.begin() + std::ptrdiff_t(corner), 6, 0u);
        return;
    }
    const Mark& before = _marks[mark.previous];
    const Vector3 points[4] = {before.left, before.right, mark.left, mark.right};
    const Vector3 normals[4] = {before.normal, before.normal, mark.normal, mark.normal};
    const float v[2] = {before.along / (_width * TILE_WIDTHS), mark.along / (_width * TILE_WIDTHS)};
    const float strength[2] = {before.intensity, mark.intensity};
    for (int i = 0; i < 4; ++i) {
        data.vertices[first + i] = points[i];
        data.normals[first + i] = normals[i];
        data.uv[first + i] = {float(i % 2), v[i / 2]};
        data.colors[first + i] = {255, 255, 255, std::uint8_t(std::lround(strength[i / 2] * 255))};
    }
    // Clockwise seen from the side that the normal points to.
    const auto base = std::uint32_t(first);
    const std::uint32_t quad[6] = {base, base + 2, base + 1, base + 1, base + 2, base + 3};
    std::copy(std::begin(quad), std::end(quad), triangles.begin() + std::ptrdiff_t(corner));
}

// The mesh's bounds would take in the corners of quads not yet written, so they are worked out from the marks.
std::optional<Bounds> SkidMarks::LocalBounds() const {
    if (_bounds)
        return *_bounds;
    std::optional<std::pair<Vector3, Vector3>> reach;
    for (const Mark& mark : _marks) {
        if (mark.previous == NONE)
            continue;
        const Mark& before = _marks[mark.previous];
        for (const Vector3 corner : {before.left, before.right, mark.left, mark.right}) {
            if (!reach)
                reach.emplace(corner, corner);
            reach->first = Vector3::Min(reach->first, corner);
            reach->second = Vector3::Max(reach->second, corner);
        }
    }
    _bounds = reach ? std::optional(Bounds::MinMax(reach->first, reach->second)) : std::nullopt;
    return *_bounds;
}

void SkidMarks::Draw(const Camera&, const Material& material, int) {
    Graphics::DrawMesh(*_mesh, Object().LocalToWorld(), material);
}

} // namespace Engine
