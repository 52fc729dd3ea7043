/*
 * Resolves what a material hands to a draw: for numbers and colours a value set on the material
 * wins, then the shader's default, then zero. Floats, colours and keywords all travel as vectors
 * through GetVector and SetVector, and a texture's scale and offset share one vector under a
 * derived id. Named materials are built by Load from builders that Register keeps in the current
 * stage.
 */
#include "engine/graphics/material.h"

#include "engine/base/log.h"
#include "engine/graphics/internal/stage.h"

namespace Engine {

// _name is declared before _shader, so the name is read before the pointer is moved away.
Material::Material(ShaderPtr shader) : _name(shader ? shader->Name() : ""), _shader(std::move(shader)) {}

MaterialPtr Material::Create(ShaderPtr shader) {
    return std::make_shared<Material>(std::move(shader));
}

MaterialPtr Material::Create(std::string_view shaderName) {
    ShaderPtr shader = Shader::Find(shaderName);
    if (!shader)
        Log::Error("There is no shader \"{}\"", shaderName);
    return Create(std::move(shader));
}

MaterialPtr Material::Clone() const {
    return std::make_shared<Material>(*this);
}

void Material::Register(std::string name, std::function<MaterialPtr()> builder) {
    Stage& stage = Stage::Current();
    // Forgets the cached material, so that the next Load runs the new builder. This must precede
    // the next line, which moves the name away.
    stage.materials.Forget(name);
    stage.materialBuilders[std::move(name)] = std::move(builder);
}

MaterialPtr Material::Load(std::string_view name) {
    Stage& stage = Stage::Current();
    return stage.materials.Get(name, [&] {
        const auto builder = stage.materialBuilders.find(name);
        MaterialPtr material = builder == stage.materialBuilders.end() ? nullptr : builder->second();
        if (material)
            material->SetName(LastElement(name));
        return material;
    });
}

int Material::Queue() const {
    return _queue.value_or(_shader ? _shader->Queue() : RenderQueue::GEOMETRY);
}

Vector4 Material::GetVector(PropertyId id) const {
    const auto* value = _values.Find(id);
    if (!value && _shader)
        value = _shader->Defaults().Find(id);
    return value ? value->vector : Vector4{};
}

Color Material::GetColor(PropertyId id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

TexturePtr Material::GetTexture(PropertyId id) const {
    const auto* value = _values.Find(id);
    return value ? value->texture : nullptr;
}

// Reads the material's own values only, not the shader's defaults; an unset tiling is scale (1, 1)
// and offset (0, 0).
Vector4 Material::Tiling(PropertyId texture) const {
    const auto* value = _values.Find(texture.Tiling());
    return value ? value->vector : Vector4{1, 1, 0, 0};
}

Vector2 Material::GetTextureScale(PropertyId id) const {
    return Tiling(id).XYZ().XY();
}

void Material::SetTextureScale(PropertyId id, Vector2 scale) {
    // The other half of the shared vector is read back and written along: scale (2, 2) over offset
    // (0.5, 0) stores (2, 2, 0.5, 0).
    const Vector2 offset = GetTextureOffset(id);
    SetVector(id.Tiling(), {scale.x, scale.y, offset.x, offset.y});
}

Vector2 Material::GetTextureOffset(PropertyId id) const {
    const Vector4 tiling = Tiling(id);
    return {tiling.z, tiling.w};
}

void Material::SetTextureOffset(PropertyId id, Vector2 offset) {
    const Vector2 scale = GetTextureScale(id);
    SetVector(id.Tiling(), {scale.x, scale.y, offset.x, offset.y});
}

} // namespace Engine
