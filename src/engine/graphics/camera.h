/// Draws the renderers of some layers, as seen along its object's +Z, into a rectangle of a display or a texture.
/// The enabled cameras render once a frame, by depth and then by creation. The object's scale is ignored.
#pragma once

#include "engine/graphics/camera_hooks.h"
#include "engine/graphics/render_texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

#include <cstddef>
#include <vector>

namespace Engine {

/// Skybox clears to the background colour and draws RenderSettings' sky box over it, when there is one.
enum class ClearMode { SolidColor, Depth, Nothing, Skybox };

/// Every field may be changed at any time.
struct CameraSettings {
    /// Higher draws later.
    float depth = 0;
    ClearMode clearMode = ClearMode::SolidColor;
    Color backgroundColor = Color::Black();
    LayerMask cullingMask = Layers::ALL;

    bool orthographic = false;
    /// Half the height of the view, in units.
    float orthographicSize = 5;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    /// A perspective camera's far plane may be Mathf::INFINITE.
    float nearClipPlane = 0.3f, farClipPlane = 1000;
    /// Takes the place of the five fields above. It maps view space, where the camera looks along -Z, to -1..1.
    std::optional<Matrix4x4> customProjection;

    RenderTarget target;
    /// In fractions of the target, from the bottom left.
    Rect viewport{0, 0, 1, 1};

    /// For a camera that clears to its background colour and draws a still picture: while its view, its viewport's
    /// size, its background, the global shader values and what it sees (each renderer's object, place, bounds,
    /// material, shader and material values) stay the same, it copies what it drew last rather than drawing it
    /// again. Time, lights, fog and what a renderer draws beyond that are not watched, and depth is left cleared, so
    /// it is for pictures that depend on none of these and write no depth.
    bool keepsPicture = false;
    /// Draws the opaque queues nearest first, so that the depth test turns away what lies behind before it is shaded,
    /// in place of farthest first. Only for a view whose depth tells every opaque thing apart: where distant things
    /// share one depth value, as under a far plane out at the stars, the nearer must be drawn last to win.
    bool opaqueNearestFirst = false;
};

/// What a camera that keeps its picture drew last, and what from.
struct KeptPicture {
    std::vector<std::byte> signature;
    RenderTexturePtr picture;
    /// Whether `picture` shows `signature`: a view is kept once it has been drawn twice running, so that a moving
    /// view costs no copy.
    bool holds = false;
};

class Camera final : public Component, public CameraSettings {
public:
    explicit Camera(const CameraSettings& settings = {}) : CameraSettings(settings) {}

    /// The camera that is rendering now, if any.
    static Camera* Current();

    /// Takes the other's settings, layer, and position and rotation in the world.
    void CopyFrom(const Camera& other);

    /// The viewport in whole pixels, cut to the target.
    Rect PixelRect() const;
    /// Sets the viewport from pixels of the target as it is now.
    void SetPixelRect(Rect pixels);
    int PixelWidth() const { return int(PixelRect().width); }
    int PixelHeight() const { return int(PixelRect().height); }
    float Aspect() const;

    Matrix4x4 ProjectionMatrix() const;
    /// Projection x view x `model`, multiplied in double precision.
    Matrix4x4 ModelViewProjection(const Matrix4x4& model) const;

    /// Viewport points run from 0 to 1, screen points are pixels of the target; z is the distance in front of the
    /// camera, negative behind it.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector2 ScreenToViewportPoint(Vector2 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 point) const;

    /// Renders now, enabled or not.
    void Render();
    /// Draws with `shader` in place of each material's own, and calls no hook. With a tag, only the materials whose
    /// shader has the same value for it as `shader` are drawn that way; the others of the opaque queues are drawn
    /// black, so that they still hide what is behind them, and the rest are left out.
    void RenderWithShader(const ShaderPtr& shader, std::string_view tag = {});
    /// Renders the faces of `faceMask` (bit i for face i) into the cube from this camera's position, with a square
    /// view of 90 degrees along each face's axis; its other settings hold. Its rotation and projection come back.
    void RenderToCubemap(Cubemap& cube, int faceMask = 63);

private:
    friend class Stage;

    void OnEnable() override;
    void OnDisable() override;
    /// The copy keeps no picture.
    std::unique_ptr<Component> Clone() const override;

    KeptPicture _kept;
};

} // namespace Engine
