/*
 * Turns a camera's settings into matrices, pixel rectangles and rays, and starts its renders. The
 * conversions to and from the world build a View from the settings as they are at the call, and
 * screen points pass through viewport fractions on the way. Drawing is handed to the current
 * Stage, whose list of cameras follows enabling and disabling. Rendering to a cube borrows the
 * camera's own settings and rotation, and puts them back at the end.
 */
#include "engine/graphics/camera.h"

#include "engine/graphics/cubemap.h"
#include "engine/graphics/gl/device.h"
#include "engine/graphics/internal/stage.h"
#include "engine/graphics/internal/view.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/trigonometric.hpp>

namespace Engine {
namespace {

/// Keeps a projection finite whatever the settings are.
constexpr double TINY = 1e-12;

Rect AreaOf(const RenderTarget& target) {
    return {0, 0, float(target.Width()), float(target.Height())};
}

} // namespace

Camera* Camera::Current() {
    return Stage::Current().RenderingCamera();
}

// Assigning through the base copies the settings alone, so this camera holds on to its own kept
// picture.
void Camera::CopyFrom(const Camera& other) {
    static_cast<CameraSettings&>(*this) = other;
    Object().SetLayer(other.Object().Layer());
    Object().SetPosition(other.Object().Position());
    Object().SetRotation(other.Object().Rotation());
}

// On an 800 x 600 target, a viewport of {0.5, 0, 0.5, 1} gives {400, 0, 400, 600}.
Rect Camera::PixelRect() const {
    const Rect all = AreaOf(target);
    return WholePixels(
        {viewport.x * all.width, viewport.y * all.height, viewport.width * all.width, viewport.height * all.height},
        all);
}

// Only fractions are stored, so the rectangle follows a later change of the target: 200 pixels of
// 800 become 0.25, which is 400 pixels at a width of 1600.
void Camera::SetPixelRect(Rect pixels) {
    const Rect all = AreaOf(target);
    viewport = {pixels.x / all.width, pixels.y / all.height, pixels.width / all.width, pixels.height / all.height};
}

// An empty rectangle counts as square, which spares the projection a division by zero.
float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (customProjection)
        return *customProjection;
    const double aspect = Aspect();
    const double near = orthographic ? nearClipPlane : std::max<double>(nearClipPlane, TINY);
    // The far plane stays at least a millionth of the near distance beyond it, so their difference
    // is never zero: with both at 1000, far becomes 1000.001.
    const double far = std::max<double>(farClipPlane, near + std::max(std::abs(near) * 1e-6, TINY));
    if (orthographic) {
        const double top = std::max<double>(orthographicSize, TINY);
        return Narrow(glm::orthoRH_NO(-top * aspect, top * aspect, -top, top, near, far));
    }
    // At 180 degrees the tangent of the half angle has no finite value.
    const double angle = glm::radians(std::clamp<double>(fieldOfView, 1e-5, 179));
    return Narrow(std::isinf(far) ? glm::infinitePerspectiveRH(angle, aspect, near)
                                  : glm::perspectiveRH_NO(angle, aspect, near, far));
}

Matrix4x4 Camera::ModelViewProjection(const Matrix4x4& model) const {
    return Narrow(View(*this).viewProjection * Widen(model));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const View view(*this);
    const glm::dvec4 inView = view.worldToCamera * glm::dvec4(Widen(world), 1);
    const glm::dvec4 clip = view.projection * inView;
    if (std::abs(clip.w) < TINY)
        return {};
    // Moves -1..1 to 0..1, so 0.5 becomes 0.75. View space looks along -Z, hence the negated z for
    // the distance in front.
    return Narrow(glm::dvec3(clip.x / clip.w / 2 + 0.5, clip.y / clip.w / 2 + 0.5, -inView.z));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 point = WorldToViewportPoint(world);
    const Rect pixels = PixelRect();
    return Vector3::From(pixels.Position() + Vector2::Scale(point.XY(), pixels.Size()), point.z);
}

Vector2 Camera::ScreenToViewportPoint(Vector2 point) const {
    const Rect pixels = PixelRect();
    return {(point.x - pixels.x) / std::max(pixels.width, 1.0f), (point.y - pixels.y) / std::max(pixels.height, 1.0f)};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    return Narrow(View(*this).Unproject(point.XY(), point.z));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    return ViewportToWorldPoint(Vector3::From(ScreenToViewportPoint(point.XY()), point.z));
}

// The direction runs between two points under the same pixel, one unit of depth apart, which
// serves perspective and orthographic views alike.
Ray Camera::ScreenPointToRay(Vector2 point) const {
    View view(*this);
    // Worked out around the origin, where the direction loses nothing to the camera's own position.
    const glm::dvec3 position = std::exchange(view.position, glm::dvec3(0));
    const Vector2 fractions = ScreenToViewportPoint(point);
    const double near = view.NearDistance();
    const glm::dvec3 start = view.Unproject(fractions, near);
    return {Narrow(position + start), Narrow(view.Unproject(fractions, near + 1) - start).Normalized()};
}

void Camera::Render() {
    Stage::Current().Render(*this, {});
}

void Camera::RenderWithShader(const ShaderPtr& shader, std::string_view tag) {
    Stage::Current().Render(*this, {shader.get(), tag});
}

void Camera::RenderToCubemap(Cubemap& cube, int faceMask) {
    Gl::Device* device = Gl::Device::Current();
    if (!device)
        return;
    const CameraSettings saved = *this;
    const Quaternion rotation = Object().Rotation();
    const RenderTexturePtr face = RenderTexture::GetTemporary(cube.Size(), cube.Size(), DepthBuffer::Bits24);
    target = face;
    viewport = {0, 0, 1, 1};
    // A custom projection wins over the camera's own lens fields. The far plane is capped because
    // this form of projection cannot take an infinite one.
    customProjection = Narrow(
        glm::perspectiveRH_NO(glm::radians(90.0), 1.0, double(nearClipPlane), double(std::min(farClipPlane, 1e7f))));
    // Each face is copied into the cube, which is kept: from a camera that is drawn over, its draws must not be held.
    const bool wasHidden = device->SetHidden(false);
    for (int index = 0; index < Cubemap::FACES; ++index) {
        // A mask of 5 has bits 0 and 2 set, so it renders +X and +Y.
        if (!(faceMask & (1 << index)))
            continue;
        const auto [forward, up] = Cubemap::FaceView(index);
        Object().SetRotation(Quaternion::LookRotation(forward, up));
        Render();
        device->CopyToFace(*face, cube, index);
    }
    device->SetHidden(wasHidden);
    static_cast<CameraSettings&>(*this) = saved;
    Object().SetRotation(rotation);
}

// The copy constructor would leave both cameras holding one picture texture, so the copy lets go
// of it.
std::unique_ptr<Component> Camera::Clone() const {
    auto copy = std::make_unique<Camera>(*this);
    copy->_kept = {};
    return copy;
}

void Camera::OnEnable() {
    Stage::Current().cameras.push_back(this);
}

// The list holds plain pointers, so a camera must leave it before it is destroyed.
void Camera::OnDisable() {
    std::erase(Stage::Current().cameras, this);
}

} // namespace Engine
