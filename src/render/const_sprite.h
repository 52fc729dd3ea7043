/// Shows a rectangle of its material's texture on a quad in the object's XY plane, centred on the object.
#pragma once

#include "engine/graphics/mesh_renderer.h"

namespace Orvane {

class ConstSprite final : public Engine::Component {
public:
    /// In pixels of the texture, from its top-left corner.
    int uv_left = 0, uv_top = 0, uv_width = 1, uv_height = 1;
    /// In local units; the height keeps the rectangle's proportions.
    float xy_width = 1;
    Engine::MaterialPtr material;
    /// Has the quad rebuilt in the next frame.
    bool IsDirty = false;

    /// Leaves the quad alone while the material has a "_MainTex" property but no texture there.
    void UpdateMesh();
    /// Builds the quad as if the texture were one pixel, so that the rectangle is in texture coordinates.
    void MakeMesh();
    /// Does nothing before the quad exists; lasts through rebuilds.
    void SetColors(Engine::Color color);

    Engine::MeshRenderer& meshRenderer() const { return Engine::MeshRenderer::On(Object()); }

private:
    void OnCreate() override;
    void Start() override { UpdateMesh(); }
    void Update() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ConstSprite>(*this); }

    void BuildQuad(float atlasWidth, float atlasHeight);
};

} // namespace Orvane
