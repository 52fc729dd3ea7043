/// Between world directions and the app's screen, in double precision, for a camera given by its orientation and the
/// tangent of half its vertical view angle. World vectors are relative to the camera.
///
/// A projected point has z = 1; what is not in front of the camera gives (0, 0, -1). The inverse forms answer the
/// direction at unit depth.
#pragma once

#include "mathlib/numeric/math_ex.h"

namespace Orvane::MathLib::MathEx {

/// Square coordinates: y runs from -1 at the bottom to 1 at the top, and x has the same scale.
Vector3D WorldToSquarePoint(Vector3D world, QuaternionD camera, double cameraTan);
Vector3D SquareToWorldPoint(Vector3D square, QuaternionD camera, double cameraTan);
/// 0..1 from the bottom left.
Vector3D WorldToViewportPoint(Vector3D world, QuaternionD camera, double cameraTan);
Vector3D ViewportToWorldPoint(Vector3D viewport, QuaternionD camera, double cameraTan);
/// Pixels from the bottom left.
Vector3D WorldToScreenPoint(Vector3D world, QuaternionD camera, double cameraTan);
Vector3D ScreenToWorldPoint(Vector3D screen, QuaternionD camera, double cameraTan);
/// Pixels from the centre.
Vector3D WorldToScreenCenteredPoint(Vector3D world, QuaternionD camera, double cameraTan);
Vector3D ScreenCenteredToWorldPoint(Vector3D centered, QuaternionD camera, double cameraTan);

/// In half screen heights: negative inside, and the largest float behind the camera.
double DistanceFromScreenBorders(Vector3D screenCenteredPos);
bool CheckIsOnScreen(Engine::Vector3 screenCenteredPos);

} // namespace Orvane::MathLib::MathEx
