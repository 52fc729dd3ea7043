/// A body's globe or model: the mesh for its size on screen, and a material with textures as large as it needs. It sits
/// on the object "Surface".
#pragma once

#include "engine/graphics/mesh_renderer.h"
#include "loading/tiles/sun_shadows.h"
#include "scene/bodies/parts/texture_slot.h"

#include <array>

namespace Orvane::Skyloom {

enum class TextureKind { Surface, Night, Clouds, Bump, Gloss };

struct SurfaceLook {
    std::string shader = "Surface/Planet";
    /// The textures are "<kind>/<textureBaseName>00".
    std::string textureBaseName;
    /// What an anaglyph uses instead, where that differs.
    std::string anaglyphShader, anaglyphTextureBaseName;
    Engine::Color color = Engine::Color::White();
    Engine::Color backColor = Engine::Color::White();
    Engine::Color cloudsColor = Engine::Color::White();
    /// Light added to the night side, which the solar system's globes leave black.
    Engine::Color nightGlow = Engine::Color(0, 0, 0, 0);
};

class BodySurface final : public Engine::Component {
public:
    static constexpr int TEXTURE_COUNT = 5;

    /// Names of meshes, coarsest first.
    std::vector<std::string> MeshLods;

    const SurfaceLook& Look() const { return _look; }
    void SetLook(SurfaceLook look);
    /// The same material for as long as the body lives.
    const Engine::MaterialPtr& MainMaterial() const { return _material; }
    bool HasTexture(TextureKind kind) const;
    /// The width of the sharpest maps that this device is given, which span the whole turn of longitude.
    static int LargestTextureSize();

    /// -1 while the body is too small to be drawn.
    int LODIndex() const { return _lodIndex; }
    void SetLODIndex(int index);
    void SetAnaglyph(bool anaglyph);

    /// Once a frame while the body is drawn: asks for the textures that suit its size, and shows those that are there.
    void UpdateTextures(float screenSize);
    /// Once a frame while it is not: the same, but only ever for smaller ones, so that a body left behind gives back
    /// the memory of its large textures and one merely out of view keeps them.
    void ShrinkTextures(float screenSize);
    bool TexturesPrepared() const;
    /// Before the body is first drawn: asks for the smallest textures, which stand in until those of its size have
    /// come; `now` reads at once, on this thread, those that have not come yet.
    void PrepareSmallestTextures(bool now);

    /// The unit vector to the Sun, in the surface's own axes.
    void SetLightDirection(Engine::Vector3 direction);
    /// The bodies that eclipse it, in the surface's axes.
    void SetShadows(const SunShadows& shadows);
    /// In turns.
    void SetCloudsOffset(float offset);

private:
    void SetMaterial();
    /// Asks for textures of that width, unless it is the present one, and shows those that are there.
    void ShowTextures(int size);
    /// What the shader shows where the map is missing, sampled as the map will be.
    Engine::TexturePtr BlankFor(Engine::PropertyId property) const;
    void RequestTextures(bool now = false);

    SurfaceLook _look;
    Engine::MaterialPtr _material = Engine::Material::Create(Engine::ShaderPtr());
    std::array<TextureSlot, TEXTURE_COUNT> _slots;
    int _lodIndex = -1;
    /// The width that the textures were last asked for; 0 when they must be asked for again.
    int _textureSize = 0;
    bool _anaglyph = false;
    bool _missingReported = false;
};

} // namespace Orvane::Skyloom
