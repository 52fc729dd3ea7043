/// Sprites for objects outside the tree of controls, sized in scene units. Each builds its mesh when it is created.
#pragma once

#include "engine/base/geometry.h"
#include "engine/graphics/assets.h"
#include "engine/scene/component.h"

namespace Orvane::Interface {

class Sprite2D : public Engine::Component {
public:
    /// Fractions of the texture, from its top-left corner.
    float uv_left = 0, uv_top = 0, uv_width = 1, uv_height = 1;
    Engine::MaterialPtr material;
    float width = 0, height = 0;
    /// Set it after a change; the next frame rebuilds the mesh.
    bool IsDirty = false;

    void UpdateMesh();

protected:
    void OnCreate() override { UpdateMesh(); }
    void Update() override;
};

/// Nine-sliced.
class Sprite8 : public Engine::Component {
public:
    enum class HorizontalAnchor { Left, Center, Right };

    /// Where the object's origin lies.
    HorizontalAnchor horizontalAnchor = HorizontalAnchor::Center;
    float Width = 0, Height = 0;
    float BorderLeft = 0, BorderRight = 0, BorderTop = 0, BorderBottom = 0;
    /// The UV corners, read once: outer and inner lower left, inner and outer upper right.
    Engine::Vector2 MinX1, MinX2, MaxX2, MaxX1;
    bool IsMeshDirty = false;

    void UpdateMesh();

protected:
    void OnCreate() override { UpdateMesh(); }
    void Update() override;
};

/// A window on a vertically repeating strip. The object's renderer must have its material already.
class SliderSprite : public Engine::Component {
public:
    /// In pixels of the texture, from its top-left corner: the window, and the fixed image of the second UV.
    Engine::Rect uv, back_uv{0, 0, 48, 640};
    int repeat_height = 82;
    double sliderPos = 0;
    /// The height follows the window's aspect.
    float xy_width = 0;

    virtual void GenerateMesh();
    Engine::Vector2 PixelSpaceToUVSpace(Engine::Vector2 pixels) const;
    Engine::Vector2 PixelCoordToUVCoord(Engine::Vector2 pixel) const;

protected:
    void OnCreate() override { GenerateMesh(); }
    void LateUpdate() override;

private:
    Engine::TexturePtr MainTexture() const;
};

/// Turns its object in jumps.
class RotateAnimator : public Engine::Component {
public:
    /// Degrees, and seconds.
    int step = 45;
    float step_time = 0.1f;

protected:
    void Update() override;

private:
    double _nextStep = 0;
};

} // namespace Orvane::Interface
