/*
 * Lays a strip of marks under a wheel by comparing its position at each physics step with that of
 * the step before. Start records the first position, and lastIndex carries the strip from one mark
 * to the next.
 */
#include "loading/scene_components/static_wheel_tracks.h"

#include "engine/effects/skid_marks.h"

namespace Orvane {

using namespace Engine;

SkidMarks* ZKL_StaticWheelTracks::Marks() const {
    return _marks.Get();
}

void ZKL_StaticWheelTracks::Start() {
    auto& marks = Object().AddComponent<SkidMarks>(maxMarks, width);
    if (material)
        marks.SetSharedMaterial(material);
    _marks = &marks;
    if (wheelTransform)
        prevPosition = wheelTransform->Position();
}

void ZKL_StaticWheelTracks::FixedUpdate() {
    if (!wheelTransform || !_marks)
        return;
    const Vector3 position = wheelTransform->Position();
    const float moved = Vector3::Distance(position, prevPosition);
    // A jump of 0.6 units passes both tests: the strip is cut first, then a mark is laid at the
    // new place with nothing to join.
    if (moved > MOST_MOVE)
        lastIndex = SkidMarks::NONE;
    if (moved > MIN_MOVE && targetCollider)
        if (const auto hit = targetCollider->RayCast(position, -wheelTransform->Up(), REACH))
            lastIndex = _marks->AddSkidMark(hit->point, hit->normal, 1, lastIndex);
    prevPosition = position;
}

} // namespace Orvane
