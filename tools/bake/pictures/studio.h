/// A small orthographic renderer, so that the bake can picture its own meshes without a graphics driver.
#pragma once

#include "bake/pictures/picture.h"
#include "engine/base/quaternion.h"
#include "engine/resources/mesh_data.h"

namespace Bake {

/// A point of a mesh. Its normal and tangent are in the view's axes: X right, Y up, Z away from the viewer.
struct Fragment {
    Vector3 normal, tangent;
    Vector2 uv, uv2;
    Rgb color;
};

class Studio {
public:
    using Shader = std::function<Color(const Fragment&)>;

    Studio();

    /// Draws over what is there. The picture spans -1..1 after turning, scaling and moving by `offset`.
    void Draw(const Engine::MeshData& mesh, std::size_t subMesh, Engine::Quaternion turn, float scale,
              const Shader& shader, bool bothSides = false, Vector3 offset = {});

    /// With a clear ground.
    Engine::Image Picture(int side) const;
    /// Over a ground drawn by `background`, which gets places in -1..1.
    Engine::Image Picture(int side, const Formula& background) const;

private:
    /// Not premultiplied.
    Raster<Color> _colors;
    Raster<float> _depths;
};

} // namespace Bake
