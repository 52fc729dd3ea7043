/*
 * Turns requests about orientation into a policy for the host's screen rotation. A policy is
 * written as a whole, so a lock and the portrait permission replace each other unless carried
 * over.
 */
#include "core/device/orientation_lock.h"

#include "engine/host/host.h"

namespace Orvane {

using Engine::ScreenOrientation;

namespace {

Engine::ScreenRotation& Rotation() {
    return *Engine::Host::Current().rotation;
}

void Lock(std::optional<ScreenOrientation> orientation) {
    // Carries the portrait permission over from the policy in force.
    Rotation().SetPolicy({.locked = orientation, .allowPortrait = Rotation().Policy().allowPortrait});
}

} // namespace

void OrientationLock::DisablePortrait() {
    Rotation().SetPolicy({.allowPortrait = false});
}

void OrientationLock::DisablePortrait_IOS() {
    Rotation().SetPolicy({.allowPortrait = true});
}

void OrientationLock::AutorotationCheck(bool forceAuto) {
    Lock(forceAuto || Utils::AutorotateActive() ? std::nullopt : std::optional(Rotation().Current()));
}

// Right wins if either the device or the screen reports it. Any other known device orientation,
// portrait included, locks to left; with none known and the screen in portrait, the policy stays
// untouched.
void OrientationLock::ForceLandscape() {
    const auto device = Rotation().DeviceOrientation();
    const ScreenOrientation screen = Rotation().Current();
    if (device == ScreenOrientation::LandscapeRight || screen == ScreenOrientation::LandscapeRight)
        Lock(ScreenOrientation::LandscapeRight);
    else if (device || screen == ScreenOrientation::LandscapeLeft)
        Lock(ScreenOrientation::LandscapeLeft);
}

bool Utils::AutorotateActive() {
    return Rotation().IsAutorotateOn();
}

} // namespace Orvane
