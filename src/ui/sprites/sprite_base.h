/// The base of the image controls. It shows a rectangle of a texture on a mesh the size of the control, picks the
/// variant of the texture ("name@1.5") that suits the pixel scale, and tints it with the control's colour.
#pragma once

#include "engine/base/geometry.h"
#include "engine/graphics/assets.h"
#include "ui/colored.h"

namespace Engine {
class MeshRenderer;
}

namespace Orvane::Interface {

using Engine::MaterialPtr;
using Engine::TexturePtr;

class SpriteBase : public Colored {
public:
    static constexpr const char* TEXTURE_FOLDER = "Textures/Interface";
    static constexpr const char* MATERIAL_FOLDER = "Materials/Interface";

    /// The image within the texture, from its top-left corner, in the units of `uv_size`. Without a width and a
    /// height it is the whole texture.
    float uv_left = 0, uv_top = 0, uv_width = 0, uv_height = 0;
    /// The size of the texture's variant for scale 1; zero takes it from the texture, and (1, 1) makes the four
    /// figures above fractions.
    Vector2 uv_size;
    /// When set, gives the colour in place of `color` and the final alpha.
    std::function<Color()> GetSpriteFinalColorDelegate;

    /// The exact variant, else the smallest above the pixel scale, else the largest below it. `scale` becomes that
    /// of the variant found.
    static TexturePtr AppropriateResource(std::string_view prefix, std::string_view folder, float pixelScale,
                                          float& scale);
    /// The better variant of something whose name ends in "@1"; anything else is answered as it is.
    static MaterialPtr AppropriateInterfaceMaterial(const MaterialPtr& origin, float pixelScale, float& scale);
    static TexturePtr AppropriateInterfaceTexture(const TexturePtr& origin, float pixelScale, float& scale);

    /// Each answers whether the change shows now. The plain forms wait for the next layout unless the control's pixel
    /// scale is known without its parent; the Async forms always wait.
    bool SetMaterial(MaterialPtr material);
    bool SetMaterialSync(const MaterialPtr& material);
    void SetMaterialAsync(MaterialPtr material);
    bool SetTexture(std::string_view folder, std::string_view name);
    bool SetTextureSync(std::string_view folder, std::string_view name);
    void SetTextureAsync(std::string_view folder, std::string_view name);
    bool SetTexture(TexturePtr texture, std::optional<bool> sync = std::nullopt);
    bool SetTextureSync(const TexturePtr& texture);
    void SetTextureAsync(TexturePtr texture);
    /// One of the interface's own sprites, such as "Icons/Play".
    bool SetSprite(std::string_view name) { return SetTexture(TEXTURE_FOLDER, name); }

    /// The texture given to the sprite, shown already or not.
    TexturePtr OptionalTexture() const;
    /// Shared until the sprite gets a texture of its own. Null before the first layout.
    MaterialPtr ActualMaterial() const;
    /// The size of the texture in use, in the units of the UV figures times the variant's scale.
    virtual Vector2 ScaledUVSize() const;

    /// The renderer, which is made if it is missing.
    Engine::MeshRenderer& CheckMesh();
    /// For a change to the UV figures; a change of size or texture is noticed by itself.
    virtual void UpdateMesh() = 0;
    void UpdateColors();

protected:
    void OnLayout() override;

    float UVScale() const { return _uvScale; }
    /// The image in texture coordinates, from the bottom left; none while the texture has no size.
    std::optional<Engine::Rect> UVRect() const;
    /// A rectangle given in the sprite's UV figures, in texture coordinates.
    Engine::Rect ToUV(Engine::Rect figures) const;
    bool HasMesh() const { return _renderer; }
    void Rebuild();

private:
    bool KnowsPixelScale() const { return relativeScale != RelativeScale::as_parent; }
    Color WantedColor() const;
    bool Show(const TexturePtr& texture);

    MaterialPtr _material;
    TexturePtr _optionalTexture;
    /// Of a texture that waits to be loaded.
    std::string _textureFolder, _textureName;
    bool _materialDirty = false, _textureDirty = false;
    Handle<Engine::MeshRenderer> _renderer;
    float _uvScale = 1;
    /// What the mesh was built for.
    Vector2 _prevWorldSize, _prevBaseSize;
};

} // namespace Orvane::Interface
