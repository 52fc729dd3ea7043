/// Reads meshes from binary glTF 2.0, as far as docs/bundles.md allows it. Any thread.
#pragma once

#include "engine/resources/mesh_data.h"

namespace Orvane::GltfMesh {

/// The file's first mesh in the engine's axes, with a sub-mesh for each primitive. Throws for anything wrong.
Engine::MeshData Decode(Engine::Bytes file);

/// Between glTF's right-handed space, with its pictures top row first, and the engine's. The same in both directions.
void ConvertAxes(Engine::MeshData& mesh);

} // namespace Orvane::GltfMesh
