/*
 * Moves a fade towards shown or hidden, multiplies it by the caller's visibility, the state of
 * freezing and, for most kinds of body, the viewing angle, and gives the line its colour and
 * scale. The trajectory then supplies the points, so its sampling for the frame has to come first.
 */
#include "scene/bodies/orbits/orbit_line.h"

#include "engine/scene/time.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/camera_manager.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// From nearer than this share of its orbit, a body's line would show its corners.
constexpr float NEAREST_SHARE_OF_ORBIT = 1.0f / 170;

/// 1 face-on, 0 edge-on.
float Openness(Vector3 orbitNormal, Vector3 lineOfSight) {
    // Linear in the angle and the same from either side of the plane: 60 and 120 degrees both give
    // 30 / 90 = 0.33.
    return std::abs(90 - Vector3::Angle(lineOfSight, orbitNormal)) / 90;
}

bool IsWanted(const Planet& body, const Planet* selected) {
    if (body.IsArtificialSatellite())
        return body.ParentPlanet()->PlanetScreenSize() <= 8 * Planet::LOD.back();
    const float orbitSize = body.OrbitSize() * (body.Radius() != body.RealRadius() ? body.MultOrbit() : 1);
    // With a body selected, an orbit of size 1,700 needs the camera more than 10 away from its
    // body.
    return !selected || (orbitSize * NEAREST_SHARE_OF_ORBIT < body.LastCameraDistance() &&
                         body.PlanetScreenSize() < Planet::LOD.back() && selected->PlanetScreenSize() < 0.6f);
}

} // namespace

void OrbitLine::Update(Planet& body, float visibility, float fullness) {
    if (visibility != 0) {
        const IBodyContext& scene = body.Context();
        const float step = (scene.IsAnimating() ? 20.0f : 2.0f) * Time::DeltaTime();
        _fade = Mathf::MoveTowards(_fade, IsWanted(body, scene.SelectedPlanet()) ? 1 : 0, step);
        // A frozen orbit has a fullness of 0 and is drawn at half strength.
        float alpha = visibility * _fade * (fullness + 1) / 2;
        if (!body.IsArtificialSatellite() && !body.IsComet())
            alpha *= Openness(body.Trajectory().Normal(), scene.Rig().MainCameraForward());
        _line->color = body.MarkerColor().WithAlpha(alpha);
        _line->TargetAlpha = alpha;
        _line->Object().SetLocalScale(Vector3::One() * body.LocalMultiplier() * body.GlobalMultiplier());
    }
    // Called at zero visibility too, since this is what sets the line's count to 0.
    body.Trajectory().UpdateOrbitRenderer(*_line, visibility != 0);
}

} // namespace Orvane::Skyloom
