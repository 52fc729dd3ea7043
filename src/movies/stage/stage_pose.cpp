#include "movies/stage/stage_pose.h"

#include "engine/scene/scene_object.h"

#include <utility>

using namespace Engine;

namespace Orvane::Skyloom::Movies {
namespace {

float& Axis(Vector3& vector, int axis) {
    return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

float AxisOf(const Vector3& vector, int axis) {
    return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

/// Each axis of `shown` that differs from what was last set there is taken into `base`.
void Take(Vector3& base, const Vector3& last, const Vector3& shown) {
    for (int axis = 0; axis < 3; ++axis)
        if (AxisOf(shown, axis) != AxisOf(last, axis))
            Axis(base, axis) = AxisOf(shown, axis);
}

} // namespace

void StagePose::TakeWrittenBase() {
    // Taken at the first use, not when the component is made: a stage is built in its scene's builder, where an
    // object switched off runs nothing until it is switched on, and the pose works on it long before that.
    if (!std::exchange(_started, true)) {
        _basePosition = _shownPosition = Object().LocalPosition();
        _baseScale = _shownScale = Object().LocalScale();
        _baseRotation = _shownRotation = Object().LocalRotation();
        return;
    }
    Take(_basePosition, _shownPosition, Object().LocalPosition());
    Take(_baseScale, _shownScale, Object().LocalScale());
    if (Object().LocalRotation() != _shownRotation)
        _baseRotation = Object().LocalRotation();
}

void StagePose::Show() {
    SceneObject& object = Object();
    if (_share > 0) {
        _shownPosition = _basePosition + offset * _share;
        _shownScale = _baseScale * (1 + (scale - 1) * _share);
    } else {
        // Exactly as written: a landscape window never sees the tall pose.
        _shownPosition = _basePosition;
        _shownScale = _baseScale;
    }
    if (object.LocalPosition() != _shownPosition)
        object.SetLocalPosition(_shownPosition);
    if (object.LocalScale() != _shownScale)
        object.SetLocalScale(_shownScale);
    // The object keeps its rotation as normalised: the pose compares with what it reads back.
    const Quaternion turned =
        _share > 0 && rotation != Vector3{} ? _baseRotation * Quaternion::Euler(rotation * _share) : _baseRotation;
    if (object.LocalRotation() != turned)
        object.SetLocalRotation(turned);
    _shownRotation = object.LocalRotation();
}

void StagePose::Apply(float share) {
    TakeWrittenBase();
    _share = share;
    Show();
}

void StagePose::SetBasePosition(int axis, float value) {
    TakeWrittenBase();
    Axis(_basePosition, axis) = value;
    Show();
}

void StagePose::SetBaseScale(int axis, float value) {
    TakeWrittenBase();
    Axis(_baseScale, axis) = value;
    Show();
}

void StagePose::SetTall(int axis, float value) {
    TakeWrittenBase();
    if (axis == 3)
        scale = value;
    else if (axis == 4)
        rotation.x = value;
    else
        Axis(offset, axis) = value;
    Show();
}

} // namespace Orvane::Skyloom::Movies
