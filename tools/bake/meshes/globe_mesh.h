/// Meshes that wear a body's maps: spheres, parts of them, and spheres pushed out of shape.
#pragma once

#include "bake/meshes/grid.h"

namespace Bake {

/// Moves a point of the unit sphere.
using Deformation = std::function<Engine::Vector3(Engine::Vector3)>;

/// With normals, and tangents that point east. It spans the longitudes from `west` to `east`, in degrees within
/// -180..180; without a deformation its radius is 1.
Engine::MeshData GlobeMesh(int columns, int rows, const Deformation& deform = {}, float west = -180, float east = 180);

} // namespace Bake
