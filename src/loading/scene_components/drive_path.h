/// Drives its object round a closed loop at a steady speed, its +X along the way and its +Y up: a rover on its drive.
#pragma once

#include "engine/scene/scene_object.h"

#include <vector>

namespace Orvane {

class DrivePath final : public Engine::Component {
public:
    /// How far apart a rover's front and rear wheels are along the way, in units: it faces along the chord between
    /// where they are on the loop.
    static constexpr float WHEELBASE = 1.5f;

    /// The loop's corners in the parent's space, in driving order; the last joins the first.
    std::vector<Engine::Vector3> points;
    /// Units per second.
    float speed = 1;
    /// Where on the loop to start, in units from the first point.
    float start = 0;
    /// How far, in units, the driver strays to either side of the loop, slowly, and never the same way on two laps:
    /// the ruts of one lap run beside the last's rather than in them.
    float sway = 0;

    /// The loop's length.
    float Length() const;
    /// The place and the direction of travel at a distance along the loop, on the loop itself.
    std::pair<Engine::Vector3, Engine::Vector3> At(float distance) const;
    /// The place and the direction the rover faces after driving `travelled` units from the loop's first point, laps
    /// and all, with the sway.
    std::pair<Engine::Vector3, Engine::Vector3> Driven(double travelled) const;

private:
    void Start() override;
    void Update() override;
    void Place();

    double _travelled = 0;
};

} // namespace Orvane
