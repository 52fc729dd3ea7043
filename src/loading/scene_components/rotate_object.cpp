/*
 * Multiplies each frame's small turn onto the right of the local rotation, so the axis turns with
 * the object.
 */
#include "loading/scene_components/rotate_object.h"

#include "engine/scene/time.h"

namespace Orvane {

void ZKL_RotateObject::Turn() {
    Engine::SceneObject& object = Object();
    object.SetLocalRotation(object.LocalRotation() *
                            Engine::Quaternion::AngleAxis(speed * Engine::Time::DeltaTime(), axis));
}

} // namespace Orvane
