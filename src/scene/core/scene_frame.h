/// The scene's work in one frame, once the input has been read. The order is fixed: the bodies are placed, then the
/// camera, then everything that depends on both.
///
/// The origin floats: the planet that carries the selection, the anchor, is put at zero in every frame, so that single
/// precision suffices near the camera. Positions from different frames cannot be compared.
#pragma once

#include "engine/base/handle.h"
#include "engine/base/quaternion.h"

#include <optional>

namespace Engine {
class SceneObject;
}

namespace Orvane::Skyloom {

class Planet;
class SolarSystem;

class SceneFrame {
public:
    explicit SceneFrame(SolarSystem& scene) : _scene(scene) {}

    void Run();
    void WaitForPlanetPositioning() { _previousJD.reset(); }

private:
    /// Answers how the selected body has turned since the last frame.
    Engine::Quaternion PlaceBodies(double jd);
    /// Thins out the captions that crowd one another or the interface.
    void ThinCaptions() const;
    void ChooseOrbitParameters(bool flying, double days) const;
    void PlaceCamera(bool flying, Engine::Quaternion spin) const;
    void FitNearPlane() const;
    bool ClipBlocksFling() const;

    SolarSystem& _scene;
    Engine::Handle<Engine::SceneObject> _sunLight;
    /// None when the last frame was of another view.
    std::optional<double> _previousJD;
};

} // namespace Orvane::Skyloom
