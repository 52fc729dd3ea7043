/// The camera of a scene on the ground: it circles its target at a distance, pitched and turned by drags, and walks
/// on the ground, never sinking into it.
#pragma once

#include "movies/spacecraft/ground_body.h"
#include "ui/control.h"

#include <vector>

namespace Orvane::Skyloom::Spacecraft {

class SceneInterface;

class LandedCameraControl final : public Interface::Control {
public:
    Engine::Handle<Engine::SceneObject> cameraTransform, targetTransform;
    /// The scene's overlay, handed over by the scene's builder: taps on the picture are its.
    Engine::Handle<SceneInterface> overlay;
    std::unique_ptr<CharacterBody> controller;
    float distance = 10, minDistance = 3, maxDistance = 10;
    /// The craft's outline from the target, in its own axes, which the camera keeps whole in the window's clear part
    /// however near it is drawn in: nearer in a wide window, farther in a tall one. None, for no such stop.
    std::vector<Engine::Vector3> extent;
    /// The camera's vertical field of view, in degrees, for that outline.
    float fieldOfView = 50;
    /// Wanted yaw and pitch, in degrees.
    float x = 0, y = 0;
    float smoothTime = 0.3f;
    float xSpeed = 80, ySpeed = 80, zSpeed = 80;
    float xSmooth = 0, ySmooth = 0, zSmooth = 0;
    float xVelocity = 1, yVelocity = 1, zVelocity = 1;
    /// The shorter side of the screen in pixels, taken at start.
    float screenCoef = 1;

    void OnMove(Engine::Vector2 pos, Engine::Vector2 delta) override;
    void OnMove2(const Interface::FingerPair& pos, const Interface::FingerPair& delta) override;
    void OnWheel(float delta) override;
    void OnBegin(Engine::Vector2 pos) override;
    void OnClick(Engine::Vector2 pos) override;
    void OnEnd() override;

    /// Back to the pose it started with, eased as every move is.
    void MoveToStartPosition();

    /// The nearest the camera comes seen from the yaw and pitch it is eased to, in this window: the scene's own stop,
    /// or farther where the craft would not fit whole.
    float NearestNow() const;

private:
    void Start() override;
    void LateUpdate() override;

    float _startX = 0, _startY = 0, _startDistance = 10;
    /// The nearest stop as the last frame found it.
    float _nearest = 0;
};

} // namespace Orvane::Skyloom::Spacecraft
