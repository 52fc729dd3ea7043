/// How far a camera must stand from a craft to see it whole, inside a window's clear part: within its sides and
/// between the close button's band at the top and the title's at the bottom, whatever the window's shape.
#pragma once

#include "engine/base/vector.h"

#include <span>

namespace Orvane::Skyloom::Spacecraft {

struct FrameWindow {
    /// The window's size, in pixels.
    float width = 1280, height = 720;
    /// The camera's vertical field of view, in degrees.
    float fieldOfView = 50;
    /// The pixels kept clear at each side, at the top (the close button's band) and at the bottom (the title's).
    float side = 0, top = 0, bottom = 0;
};

/// The least distance from the target, along `toCamera` with the picture's up towards `up`, at which every point of
/// `extent` (from the target, in the same axes) is seen inside the window's clear part; 0 for no points.
float DistanceToHoldWhole(std::span<const Engine::Vector3> extent, Engine::Vector3 toCamera, Engine::Vector3 up,
                          const FrameWindow& window);

/// The start view's direction for this window: in a window taller than wide, which holds a craft wider than tall
/// only from far off, the camera is turned about `up` by at most `mostDegrees` to the side from which the craft is
/// held whole nearest, so that it fills more of the window; a wider window keeps `toCamera` as it is.
Engine::Vector3 StartDirectionForWindow(std::span<const Engine::Vector3> extent, Engine::Vector3 toCamera,
                                        Engine::Vector3 up, const FrameWindow& window, float mostDegrees);

/// The window's clear part round a scene's picture at this pixel scale: room for the close button above and the
/// title below, and a little at the sides.
FrameWindow SceneFrameWindow(float width, float height, float fieldOfView, float pixelScale);

} // namespace Orvane::Skyloom::Spacecraft
