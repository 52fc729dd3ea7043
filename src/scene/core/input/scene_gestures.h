/// What drags, flings, pinches and twists on the scene ask of the camera. They never move it themselves: CameraMotion
/// eases it there. Positions are pixels from the bottom left.
#pragma once

#include "scene/core/input/two_finger_gesture.h"

namespace Orvane::Skyloom {

class SolarSystem;

class SceneGestures {
public:
    /// A turn of the trackball: an axis in the plane of the screen, and degrees.
    struct Turn {
        Engine::Vector3 ortho;
        float angle = 0;
    };

    explicit SceneGestures(SolarSystem& scene) : _scene(scene) {}

    void OnMove(Engine::Vector2 position, Engine::Vector2 delta);
    void OnMoveRight(Engine::Vector2 position, Engine::Vector2 delta);
    void OnMove2(const Interface::FingerPair& positions, const Interface::FingerPair& deltas);
    void OnSlide(Engine::Vector2 position, Engine::Vector2 delta, float deltaTime);
    void OnWheel(float notches);

    /// None for a drag of no length, or one outside the trackball.
    std::optional<Turn> CalcOrthoAndAngle(Engine::Vector2 from, Engine::Vector2 to) const;
    /// The trackball of a screen of `screen` pixels for a subject `size` times the shorter side across: a ball as
    /// large as the subject, and never smaller than half the longer side. A subject larger than the screen turns
    /// faster, so that its surface keeps up with the pointer.
    static std::optional<Turn> Trackball(Engine::Vector2 from, Engine::Vector2 to, Engine::Vector2 screen, float size);

private:
    /// These three answer whether the gesture was taken.
    bool LookAside(Engine::Vector2 position, Engine::Vector2 delta);
    bool Pinch(float spread);
    bool Twist(float radians);
    bool AcceptsOneFinger() const;

    SolarSystem& _scene;
    GestureLock _lock;
};

} // namespace Orvane::Skyloom
