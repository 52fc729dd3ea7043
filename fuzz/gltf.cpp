/// Binary glTF meshes, as bundles hold them.
#include "loading/bundles/gltf_mesh.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Engine::MeshData mesh = Orvane::GltfMesh::Decode(Engine::Bytes(data, data + size));
        // Reached only when Decode returns without throwing, so the axes are converted on accepted
        // meshes and never on refused input.
        Orvane::GltfMesh::ConvertAxes(mesh);
    } catch (const std::exception&) {
    }
    return 0;
}
