/// The Milky Way as a picture seen from outside, on whose object it sits, and the judge of how much of each layer of
/// the far sky is seen as the camera leaves the solar system. Lengths are Earth radii.
#pragma once

#include "engine/base/color.h"
#include "engine/graphics/renderer.h"

namespace Orvane {

class GalaxyModel final : public Engine::Component {
public:
    /// The far sky is drawn by a camera of its own, at this fraction of the scene's size.
    static constexpr float FAR_SKY_SCALE = 1e-10f;

    /// A tenth of the way from the Sun to the centre of the galaxy.
    static Engine::Vector3 SunPos();

    /// `screenSize` is the selected body's; `jupiterPos` is any point as far from the Sun as Jupiter, or zero.
    void UpdateFix(Engine::Vector3 cameraPosition, float screenSize, Engine::Vector3 sunPos,
                   Engine::Vector3 jupiterPos);
    /// Dims the children of "/Gala", the Milky Way as it is seen from inside.
    void SetGalaxySkyboxAlpha(float alpha);
    /// 0 when the disc is seen edge-on.
    static float GetAngleFadeForTexture(Engine::Vector3 direction, Engine::Vector3 discNormal);
    void DropaGalaFaceRenderers() { _faces.clear(); }

    float StarsOpacity = 0, AsteroidsOpacity = 0, KuiperOpacity = 0, GalaxyParticlesOpacity = 0;
    /// Where set (`FallInNear` below `FallInFar`), the distances from the origin over which the galaxy's cloud and
    /// disc fade out, on a scale of the distance's logarithm, for a camera that falls into the
    /// galaxy from outside it: past the first, its points would be drawn large and soft across the whole view. Unset,
    /// as in the solar system's scene, nothing changes.
    float FallInNear = 0, FallInFar = 0;

private:
    void OnCreate() override;

    std::vector<Engine::Handle<Engine::Renderer>> _faces;
    std::optional<Engine::Color> _skyboxColor;
};

} // namespace Orvane
