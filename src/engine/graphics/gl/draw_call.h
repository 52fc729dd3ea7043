/// Everything that the uniforms of one draw are taken from.
#pragma once

#include "engine/graphics/internal/view.h"
#include "engine/graphics/property.h"

namespace Engine {

class Light;

namespace Gl {

struct DrawCall {
    const View& view;
    glm::dmat4 model;
    const Material& material;
    /// The material's own, or its replacement.
    const Shader& shader;
    Rect viewport;
    Vector2 targetSize;
    const Light* light = nullptr;
    /// Stands in for the material's main texture.
    const Texture* mainTexture = nullptr;
    /// The renderer's light map and where its second texture coordinates fall on it; none is white.
    const Texture* lightmap = nullptr;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
    bool usesDepth = true;

    /// Both look in the material, then in the shader's defaults, then in the global values.
    Vector4 VectorOf(PropertyId id) const;
    const Texture& TextureOf(PropertyId id) const;
};

/// A uniform's numbers, column by column; as many count as its type has.
using UniformValue = Matrix4x4;
using BuiltIn = UniformValue (*)(const DrawCall&);

/// What computes the uniform of that name; null when the engine does not supply it.
BuiltIn FindBuiltIn(std::string_view name);
UniformValue ToUniform(Vector4 vector);

} // namespace Gl
} // namespace Engine
