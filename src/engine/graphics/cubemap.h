/// Six square RGBA faces, sampled by a direction of the world ("samplerCube" in a shader): a reflection, or a sky.
/// Faces are in the order +X, -X, +Y, -Y, +Z, -Z. Cameras render into one with Camera::RenderToCubemap.
#pragma once

#include "engine/graphics/texture.h"

#include <array>

namespace Engine {

class Cubemap final : public Texture {
public:
    static constexpr int FACES = 6;
    static constexpr int ALL_FACES = (1 << FACES) - 1;

    /// Black, `size` pixels on a side (1 up to the largest texture).
    static CubemapPtr Create(int size);
    /// From six pictures of one square size, in face order; null for any other.
    static CubemapPtr Create(const std::array<Image, FACES>& faces);
    /// What a material's cube map is until one is set.
    static const CubemapPtr& Black();

    int Size() const { return Width(); }
    /// Replaces a face with a picture of the cube's size; does nothing for another size.
    void SetFace(int face, const Image& image);
    /// The face as the camera of Camera::RenderToCubemap saw it, upright.
    Image ReadFace(int face);

    /// How a camera must look to render a face: its forward and up directions.
    static std::pair<Vector3, Vector3> FaceView(int face);

private:
    explicit Cubemap(int size);
};

} // namespace Engine
