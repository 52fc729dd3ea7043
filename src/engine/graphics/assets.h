/// The graphics assets, by name only. They are shared: each lives for as long as something uses it. All of them
/// belong to the main thread, and work (without pictures) in an application that has no GL context.
#pragma once

#include <memory>

namespace Engine {

class Cubemap;
class Material;
class Mesh;
class RenderTexture;
class Shader;
class Texture;

using CubemapPtr = std::shared_ptr<Cubemap>;
using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<Mesh>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;
using ShaderPtr = std::shared_ptr<const Shader>;
using TexturePtr = std::shared_ptr<Texture>;

} // namespace Engine
