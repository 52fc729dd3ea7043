/*
 * Builds, multiplies and inverts transforms whose sixteen floats lie column by column. The product
 * of two matrices is made of matrix-vector products, and points pass through the same product with
 * w set to 1, which is what lets the last column move them.
 */
#include "engine/base/matrix4x4.h"

#include <glm/gtc/type_ptr.hpp>

namespace Engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 result;
    // Each column is where one axis ends up. The factor belongs to the axis before it is turned,
    // so scaling comes first.
    result.SetColumn(0, Vector4::From(rotation * Vector3::Right() * scale.x));
    result.SetColumn(1, Vector4::From(rotation * Vector3::Up() * scale.y));
    result.SetColumn(2, Vector4::From(rotation * Vector3::Forward() * scale.z));
    result.SetColumn(3, Vector4::From(position, 1));
    return result;
}

void Matrix4x4::SetColumn(int i, Vector4 v) {
    m[i * 4] = v.x;
    m[i * 4 + 1] = v.y;
    m[i * 4 + 2] = v.z;
    m[i * 4 + 3] = v.w;
}

void Matrix4x4::SetRow(int i, Vector4 v) {
    m[i] = v.x;
    m[i + 4] = v.y;
    m[i + 8] = v.z;
    m[i + 12] = v.w;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& other) const {
    Matrix4x4 result;
    for (int i = 0; i < 4; ++i)
        result.SetColumn(i, *this * other.GetColumn(i));
    return result;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 result = *this * Vector4::From(point, 1);
    // A w of 2 halves the point: (2, 4, 6, 2) gives (1, 2, 3).
    return result.w != 0 ? result.XYZ() / result.w : Vector3{};
}

// In double precision: the determinant of a scale of 1e14 does not fit a float.
Matrix4x4 Matrix4x4::Inverse() const {
    const glm::dmat4 matrix(glm::make_mat4(m));
    // Only a determinant of exactly zero counts as singular; a nearly flat matrix is still
    // inverted, with large elements.
    const glm::dmat4 inverse = glm::determinant(matrix) != 0 ? glm::inverse(matrix) : glm::dmat4(0);
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i)
        result.m[i] = float(inverse[i / 4][i % 4]);
    return result;
}

} // namespace Engine
