/// Reads what the bake has made. A file that is missing or malformed throws.
#pragma once

#include "bake/imaging/raster.h"
#include "engine/resources/mesh_data.h"

namespace Bake {

/// The tags of the bodies that are drawn on the common sphere, of those with shapes of their own, and of satellites.
extern const std::vector<std::string> ROUND_BODIES, SHAPED_BODIES, SATELLITES;
extern const std::vector<std::string> BODIES_WITH_SECTIONS;

/// `name` is like "Main/Earth00".
Raster<Rgb> BakedMap(const std::string& name, int maxSide);
/// `name` is under "resources", without an extension.
Engine::Image BakedPicture(const std::string& name);
Engine::MeshData BakedMesh(const std::string& name);

/// Writes `text` in grey on a contact sheet, centred on `centre` and hanging from row `top`.
void WriteCaption(Engine::Image& sheet, int centre, int top, std::string text);

} // namespace Bake
