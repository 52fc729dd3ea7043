/*
 * Works out from pointer movement how far the camera or the body should turn, roll or zoom, and
 * hands the result to CameraMotion. One-finger drags and flings become turns of an imagined
 * trackball. The wheel and OnMoveRight pose as two fingers, so they take the same path as real
 * pairs: OnMove2 classifies them, asks the lock and passes them to Pinch, Twist or LookAside. The
 * lock also holds back one-finger input for a while after a two-finger gesture was taken.
 */
#include "scene/core/input/scene_gestures.h"

#include "engine/host/screen.h"
#include "scene/bodies/planet.h"
#include "scene/core/solar_system.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

constexpr float SWIRL_GAIN = 0.5f;
constexpr float FLING_GAIN = 0.5f;
constexpr float ASIDE_GAIN = 0.2f;
constexpr float ZOOM_PER_PIXEL = 0.01f;
/// Larger discs count as this large.
constexpr float MAX_SCREEN_SIZE = 7;
/// Lifting one of two fingers must not turn the camera.
constexpr double ONE_FINGER_PAUSE = 0.6;

/// The change in the logarithm of the distance for each pixel of a pinch: quick through empty space, fine near a body.
double ZoomRate(float screenSize) {
    const double inverse = 1 / (double(screenSize) + 1);
    double rate = ZOOM_PER_PIXEL * inverse * inverse;
    // A body of almost no size zooms faster still: at size 0 the rate is 0.025 instead of 0.01.
    if (1 - inverse < 0.0001)
        rate *= 2.5 - 0.00015 * (1 - inverse);
    // Above a size of about 1.86 the falling rate is propped up by a factor that starts at 1, so
    // there is no jump, and nears 4. At size 4 it is about 3, which lifts 0.0004 to 0.0012.
    if (inverse < 0.35) {
        const double nearness = inverse * inverse / (0.35 * 0.35);
        rate *= nearness + 4 * (1 - nearness);
    }
    return rate;
}

/// The share of a step that is left once it has carried `value` past `limit`, towards `bound`.
double RubberBand(double value, double limit, double bound) {
    // Before the limit the share is 1, at the bound 0.25. With limit 100 and bound 97, a value of
    // 98.5 gives 0.75 squared, about 0.56. The signs cancel, so it serves the near and the far end
    // alike.
    const double give = 1 - std::clamp((value - limit) / (bound - limit) / 2, 0.0, 1.0);
    return give * give;
}

float AsideGain(float screenSize) {
    // Both pieces meet at 7 for size 2. Size 1.5 gives 4, size 4.5 gives 18.5.
    return screenSize < 2 ? Mathf::Lerp(1, 7, screenSize - 1)
                          : Mathf::Lerp(7, 30, Mathf::InverseLerp(2, MAX_SCREEN_SIZE, screenSize));
}

} // namespace

bool SceneGestures::AcceptsOneFinger() const {
    // OnMove2 alone feeds the lock, so the wheel and OnMoveRight start this pause too.
    return _scene.SelectedPlanet() && !_scene.Flight().Pending() && _lock.SecondsSinceLast() >= ONE_FINGER_PAUSE;
}

void SceneGestures::OnMove(Vector2 position, Vector2 delta) {
    const bool inInfo = _scene.CurrentState() == SceneState::InfoScreen;
    if (!AcceptsOneFinger() || !(inInfo || _scene.IsPlanetMode()))
        return;
    CameraMotion& motion = _scene.Motion();
    // Comes before the trackball is asked, so even a drag outside it halts the running movement.
    motion.StopCameraMovement();
    motion.SetActionKindToMove(true);
    const auto turn = CalcOrthoAndAngle(position - delta, position);
    if (!turn)
        return;

    const CameraManager& rig = _scene.SolarCameraManager();
    // The info screen turns the body, planet mode the camera. The angles have opposite signs,
    // because a camera going one way looks like a body turning the other way.
    if (inInfo) {
        const Quaternion facing = Quaternion::AngleAxis(180 - rig.Alpha * Mathf::RAD_TO_DEG, Vector3::Up());
        motion.TurnBody(Quaternion::AngleAxis(-turn->angle, facing * turn->ortho));
    } else {
        motion.Turn(Quaternion::AngleAxis(turn->angle, rig.MainCameraTransform().TransformDirection(turn->ortho)));
    }
    motion.fling.on = false;
}

void SceneGestures::OnMoveRight(Vector2 position, Vector2 delta) {
    // Equal movements classify as Move2. LookAside takes their mean, so a drag of 3 pixels counts
    // as 6.
    OnMove2({position, position + Vector2{10, 0}}, {delta * 2, delta * 2});
}

// Many notches in one frame would make the imagined fingers cross, and zoom the wrong way.
void SceneGestures::OnWheel(float notches) {
    // One notch moves each finger 10 pixels: 180 apart before, 200 now, a spread of 20. Nine
    // notches start from 20 apart, just short of crossing. Negative notches start further apart
    // and need no cap.
    const float step = 10 * std::min(notches, 9.0f);
    OnMove2({Vector2{100, 0}, Vector2{-100, 0}}, {Vector2{step, 0}, Vector2{-step, 0}});
}

void SceneGestures::OnMove2(const Interface::FingerPair& positions, const Interface::FingerPair& deltas) {
    // A transition owns the camera until it ends.
    if (!_scene.SelectedPlanet() || !(_scene.IsPlanetMode() || _scene.CurrentState() == SceneState::InfoScreen))
        return;
    _scene.Motion().StopCameraMovement();
    _scene.Motion().SetActionKindToMove(false);
    const auto gesture = TwoFingerGesture::Classify(positions, deltas);
    if (!gesture.type || !_lock.Allows(*gesture.type))
        return;
    const bool taken = gesture.type == MoveType::Zoom ? Pinch(gesture.spread)
                       : gesture.type == MoveType::Swirl
                           ? Twist(gesture.twist)
                           : LookAside((positions[0] + positions[1]) / 2, (deltas[0] + deltas[1]) / 2);
    // A gesture that was turned down must not lock out the other kinds.
    if (taken)
        _lock.Accept(*gesture.type);
}

bool SceneGestures::LookAside(Vector2 position, Vector2 delta) {
    if (!_scene.IsPlanetMode())
        return false;
    _scene.Motion().SetActionKindToMove(true);
    const auto turn = CalcOrthoAndAngle(position - delta, position);
    if (!turn)
        return false;
    const float gain = ASIDE_GAIN * AsideGain(_scene.SelectedPlanet()->PlanetScreenSize());
    // The axis stays in screen terms here, while OnMove takes it into the world first.
    _scene.Motion().LookAside(Quaternion::AngleAxis(-gain * turn->angle, turn->ortho));
    return true;
}

bool SceneGestures::Pinch(float spread) {
    if (!_scene.CanZoom())
        return false;
    const CameraManager& rig = _scene.SolarCameraManager();
    // Counts from where the zoom is heading, not from where the camera is, so that quick pinches
    // add up while the motion is still easing.
    const double from = _scene.Motion().ZoomDestination();
    const float screenSize = rig.GetCircleScreenSizeByDistance(_scene.SelectedPlanet()->Radius(), float(from));
    const double nearest = rig.MinDistance() * 0.97;
    // Keeps the bounds in order, which std::clamp requires.
    const double farthest = std::max(nearest, rig.MaxDistance() * 1.4);
    // The exponential makes equal pinches scale the distance equally. At size 1 a spread of 20
    // gives exp(-0.05), so 1000 becomes about 951. The range reaches a little past both limits,
    // where RubberBand shortens the step.
    const double to = std::clamp(from * std::exp(-spread * ZoomRate(screenSize)), nearest, farthest);
    _scene.Motion().Zoom((to - from) * RubberBand(to, rig.MinDistance(), nearest) *
                         RubberBand(to, rig.MaxDistance(), farthest));
    return true;
}

bool SceneGestures::Twist(float radians) {
    // The 2 and the gain cancel out: the view rolls by as much as the fingers twist, 0.1 radians
    // giving 5.7 degrees.
    const float degrees = 2 * radians * Mathf::RAD_TO_DEG * SWIRL_GAIN;
    const Vector3 lineOfSight = _scene.SolarCameraManager().MainPosition - _scene.SelectedCentre();
    if (_scene.CurrentState() == SceneState::InfoScreen)
        _scene.Motion().TurnBody(Quaternion::AngleAxis(-degrees, lineOfSight));
    else
        _scene.Motion().Roll(Quaternion::AngleAxis(degrees, lineOfSight));
    return true;
}

void SceneGestures::OnSlide(Vector2 position, Vector2 delta, float deltaTime) {
    // The time is a divisor below, so it must be above zero.
    if (!AcceptsOneFinger() || !_scene.IsPlanetMode() || _scene.SelectedPlanet()->IsArtificialSatellite() ||
        deltaTime <= 0)
        return;
    // Swapping the ends reverses the axis, and the minus sign below reverses the turn back.
    if (const auto turn = CalcOrthoAndAngle(position, position - delta)) {
        const float degreesPerSecond = Mathf::Clamp(-turn->angle * FLING_GAIN / deltaTime, -180, 180);
        // A turn of 60 degrees in half a second gives 60 a second after the gain, a third of
        // MAX_ANGLE_SPEED.
        _scene.Motion().Fling(turn->ortho, degreesPerSecond * AutoRotation::MAX_ANGLE_SPEED / 180);
    }
}

std::optional<SceneGestures::Turn> SceneGestures::CalcOrthoAndAngle(Vector2 from, Vector2 to) const {
    // Needs a selected planet; the gesture handlers check for one first.
    const Planet& body = *_scene.SelectedPlanet();
    const float size = std::min(MAX_SCREEN_SIZE, body.PlanetScreenSize());
    auto turn = Trackball(from, to, Screen::Size(), size);
    // The factor is 1 at size 0.5, so the speed does not jump there; at size 2 it is 4.
    if (turn && size > 0.5f && body.IsArtificialSatellite())
        turn->angle *= 2 * size;
    return turn;
}

std::optional<SceneGestures::Turn> SceneGestures::Trackball(Vector2 from, Vector2 to, Vector2 screen, float size) {
    const Vector2 centre{std::floor(screen.x / 2), std::floor(screen.y / 2)};
    // On 1000 by 2000 pixels, size 1 gives a radius of 1000 and size 3 gives 1500.
    const float radius = std::max(size * std::min(screen.x, screen.y), std::max(screen.x, screen.y)) / 2;
    const Vector2 start = (from - centre) / radius;
    const Vector2 end = (to - centre) / radius;
    // Points off the ball would put a negative number under the root below, and equal points have
    // no direction.
    if (start.SqrMagnitude() > 1 || end.SqrMagnitude() > 1 || from == to)
        return std::nullopt;

    // Both points are moved sideways until the drag runs through the centre; each keeps its depth on the ball.
    const Vector2 along = (to - from).Normalized();
    const auto bearing = [&](Vector2 point) {
        // The angle from the line of sight along the drag: half a radius out from the centre gives
        // 30 degrees.
        return std::atan2(double(Vector2::Dot(point, along)), std::sqrt(1.0 - point.SqrMagnitude()));
    };
    float angle = float(std::abs(bearing(end) - bearing(start))) * Mathf::RAD_TO_DEG;
    // The factor is 1 at size 1, so it sets in without a jump; at size 3 it is about 0.5.
    if (size > 1)
        angle *= 0.0369f * size * size - 0.3958f * size + 1.3589f;
    // The axis is square to the drag: a drag to the right turns about the screen's upward axis.
    return Turn{{-along.y, along.x, 0}, angle};
}

} // namespace Orvane::Skyloom
