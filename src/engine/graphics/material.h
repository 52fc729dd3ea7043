/// A shader and the values for its properties. Values that were never set read as the shader's defaults.
#pragma once

#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"

#include <functional>

namespace Engine {

class Material {
public:
    static constexpr PropertyId MAIN_TEXTURE = "_MainTex";
    static constexpr PropertyId MAIN_COLOR = "_Color";

    /// Without a shader the material draws nothing.
    explicit Material(ShaderPtr shader);

    static MaterialPtr Create(ShaderPtr shader);
    /// An unknown shader is logged.
    static MaterialPtr Create(std::string_view shaderName);
    MaterialPtr Clone() const;

    /// Gives a resource name to a material that is built when it is first loaded. Lasts as long as the application.
    static void Register(std::string name, std::function<MaterialPtr()> builder);
    /// A registered material, cached and named after the last element of `name`; null when there is none.
    static MaterialPtr Load(std::string_view name);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const ShaderPtr& GetShader() const { return _shader; }
    /// The values stay.
    void SetShader(ShaderPtr shader) { _shader = std::move(shader); }
    /// The shader's, unless one was set.
    int Queue() const;
    void SetQueue(int queue) { _queue = queue; }

    /// Whether the shader declares it.
    bool HasProperty(PropertyId id) const { return _shader && _shader->HasProperty(id); }

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    Vector4 GetVector(PropertyId id) const;
    void SetVector(PropertyId id, Vector4 value) { _values.Set(id, value); }
    Color GetColor(PropertyId id = MAIN_COLOR) const;
    void SetColor(PropertyId id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetColor(Color value) { SetColor(MAIN_COLOR, value); }

    /// Null when none was set; the shader then samples the plain colour that it names as the default.
    TexturePtr GetTexture(PropertyId id) const;
    void SetTexture(PropertyId id, TexturePtr texture) { _values.Set(id, std::move(texture)); }
    TexturePtr MainTexture() const { return GetTexture(MAIN_TEXTURE); }
    void SetMainTexture(TexturePtr texture) { SetTexture(MAIN_TEXTURE, std::move(texture)); }
    Vector2 GetTextureScale(PropertyId id) const;
    void SetTextureScale(PropertyId id, Vector2 scale);
    Vector2 GetTextureOffset(PropertyId id) const;
    void SetTextureOffset(PropertyId id, Vector2 offset);

    /// A keyword is on for a draw when it is on here or globally.
    void SetKeyword(PropertyId keyword, bool enabled) { SetFloat(keyword, enabled ? 1 : 0); }
    bool IsKeywordEnabled(PropertyId keyword) const { return GetFloat(keyword) != 0; }

    const PropertySet& Values() const { return _values; }

private:
    Vector4 Tiling(PropertyId texture) const;

    std::string _name;
    ShaderPtr _shader;
    PropertySet _values;
    std::optional<int> _queue;
};

} // namespace Engine
