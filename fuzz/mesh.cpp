/// The baked ".mesh" files.
#include "engine/resources/mesh_data.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto mesh = Engine::MeshData::Decode({data, size});
    if (!mesh)
        return 0;
    // What decodes is valid, and encodes to a file that decodes to the same mesh (compared as bytes, since normals
    // and the like may be NaN).
    const Engine::Bytes file = mesh->Encode();
    const auto again = Engine::MeshData::Decode(file);
    if (!mesh->IsValid() || !again || again->Encode() != file)
        std::abort();
    return 0;
}
