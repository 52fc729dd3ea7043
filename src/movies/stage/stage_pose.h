/// Where an object of a stage stands in a window taller than wide. Stages are drawn for a 16:9 screen; a view whose
/// objects span its whole width shows them in a tall window as a small band across the middle. An object can say how
/// it stands there instead (`tall` in the stage file, or its clip's `tallX`, `tallY`, `tallZ`, `tallScale` and
/// `tallPitch`): an
/// offset to its local position, a factor on its local scale and a turn after its local rotation (so that a camera
/// looks at a flat diagram from higher up), taken by as much as the window is tall
/// (`StageLens::TallShare`), so that a row of planets becomes two rows, or a diagram's parts stand above one another.
///
/// The tall pose lies on top of the object's own: its clip's tracks and the scripts write the base pose, the player
/// adds the tall pose on every frame, never on top of the last one, and a landscape window shows the base pose as it
/// was written.
#pragma once

#include "engine/base/quaternion.h"
#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace Orvane::Skyloom::Movies {

class StagePose final : public Engine::Component {
public:
    /// Added to the local position in a window from 9:16 on, in the parent's units.
    Engine::Vector3 offset;
    /// The local scale's factor there.
    float scale = 1;
    /// Euler angles in degrees, turned about Z, then X, then Y, after the local rotation there.
    Engine::Vector3 rotation;

    /// The object stands in its base pose plus `share` (0 to 1) of the tall pose. The base is what was last written:
    /// by a track through `SetBase`, or by anything else that set the object's position or scale since the last time.
    void Apply(float share);
    /// A track's value for one axis (0 to 2) of the base position or scale; the tall pose stays added.
    void SetBasePosition(int axis, float value);
    void SetBaseScale(int axis, float value);
    /// Changes one axis (0 to 2) of the offset, the scale with axis 3 or the turn's X angle with axis 4, and shows it
    /// at once.
    void SetTall(int axis, float value);

    float Share() const { return _share; }
    Engine::Vector3 BasePosition() const { return _basePosition; }
    Engine::Vector3 BaseScale() const { return _baseScale; }

private:
    /// Takes as base every axis that something other than the pose changed since it last set them.
    void TakeWrittenBase();
    void Show();

    Engine::Vector3 _basePosition, _baseScale{1, 1, 1};
    Engine::Quaternion _baseRotation;
    /// What the pose last set, to tell what another writer changed since.
    Engine::Vector3 _shownPosition, _shownScale{1, 1, 1};
    Engine::Quaternion _shownRotation;
    float _share = 0;
    bool _started = false;
};

} // namespace Orvane::Skyloom::Movies
