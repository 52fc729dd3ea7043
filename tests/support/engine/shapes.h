/// Meshes for tests and benchmarks that draw through the engine alone.
#pragma once

#include "engine/graphics/mesh.h"

namespace Testing {

/// A unit sphere of 48 by 48 quads whose map is centred on -Z, with normals.
Engine::MeshPtr UnitSphere();

} // namespace Testing
