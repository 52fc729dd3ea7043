/// Building and taking apart the engine's matrices.
#pragma once

#include "mathlib/numeric/mathfx.h"

namespace Orvane::MathLib::Matrix4x4Extensions {

inline Engine::Vector3 CalcPosition(const Engine::Matrix4x4& m) {
    return m.GetColumn(3).XYZ();
}
/// The lengths of the first three rows.
inline Engine::Vector3 CalcScale(const Engine::Matrix4x4& m) {
    return {m.GetRow(0).XYZ().Magnitude(), m.GetRow(1).XYZ().Magnitude(), m.GetRow(2).XYZ().Magnitude()};
}
inline Engine::Quaternion CalcRotation(const Engine::Matrix4x4& m) {
    return Mathfx::QuaternionFromMatrix(m);
}

/// For a view space that looks down -Z.
inline Engine::Matrix4x4 PerspectiveOffCenter(float left, float right, float bottom, float top, float near, float far) {
    Engine::Matrix4x4 m;
    m.SetRow(0, {2 * near / (right - left), 0, (left + right) / (right - left), 0});
    m.SetRow(1, {0, 2 * near / (top - bottom), (bottom + top) / (top - bottom), 0});
    m.SetRow(2, {0, 0, -(near + far) / (far - near), -(2 * far * near) / (far - near)});
    m.SetRow(3, {0, 0, -1, 0});
    return m;
}
inline Engine::Matrix4x4 Rotation(Engine::Quaternion q) {
    return Engine::Matrix4x4::Rotate(q);
}
inline Engine::Matrix4x4 Translation(Engine::Vector3 v) {
    return Engine::Matrix4x4::Translate(v);
}
inline Engine::Matrix4x4 Scaling(Engine::Vector3 v) {
    return Engine::Matrix4x4::Scale(v);
}
inline Engine::Matrix4x4 Scaling(float s) {
    return Scaling({s, s, s});
}
/// Adds `x * point.x + y * point.y` to a point's z.
inline Engine::Matrix4x4 ShearingZ(float x, float y) {
    Engine::Matrix4x4 m;
    m.SetRow(2, {x, y, 1, 0});
    return m;
}

} // namespace Orvane::MathLib::Matrix4x4Extensions
