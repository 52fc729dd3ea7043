#include "loading/scene_components/drive_path.h"

#include "engine/scene/time.h"

#include <cmath>

namespace Orvane {

using namespace Engine;

float DrivePath::Length() const {
    float length = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        length += Vector3::Distance(points[i], points[(i + 1) % points.size()]);
    return length;
}

std::pair<Vector3, Vector3> DrivePath::At(float distance) const {
    const float length = Length();
    if (points.size() < 2 || !(length > 0))
        return {points.empty() ? Vector3{} : points[0], Vector3::Right()};
    float left = std::fmod(distance, length);
    if (left < 0)
        left += length;
    for (std::size_t i = 0;; i = (i + 1) % points.size()) {
        const Vector3 from = points[i], to = points[(i + 1) % points.size()];
        const float step = Vector3::Distance(from, to);
        if (step > 0 && left <= step)
            return {Vector3::Lerp(from, to, left / step), (to - from) / step};
        left -= step;
    }
}

std::pair<Vector3, Vector3> DrivePath::Driven(double travelled) const {
    const float length = Length();
    const auto along = [&](double distance) { return At(float(std::fmod(distance, double(length)))); };
    if (!(length > 0))
        return along(travelled);
    // A rover faces from where its rear wheels are on the way to where its front wheels are, so that it turns
    // smoothly through each of the loop's corners rather than all at once on reaching it: a rover that snapped round
    // there would swing its rear wheels sideways and back in one step, and their ruts would break into offset patches.
    const double half = std::min(double(WHEELBASE), double(length) / 4) / 2;
    const auto facing = [&](const auto& at, double distance) {
        const Vector3 ahead = at(distance + half) - at(distance - half);
        return ahead.SqrMagnitude() > 0 ? ahead.Normalized() : along(distance).second;
    };
    const auto onLoop = [&](double distance) { return along(distance).first; };
    if (sway == 0)
        return {onLoop(travelled), facing(onLoop, travelled)};
    // Two slow drifts whose periods are no whole number of laps, nor of each other, to the side of the way as it
    // turns smoothly, so that the rover does not step aside at each corner.
    const auto place = [&](double distance) {
        const double lap = distance / double(length);
        const float offset = sway * float(0.65 * std::sin(2 * Mathf::PI * lap / 1.618 + 0.5) +
                                          0.35 * std::sin(2 * Mathf::PI * lap * 2.414 + 1.9));
        const Vector3 side = Vector3::Cross(Vector3::Up(), facing(onLoop, distance)).Normalized();
        return onLoop(distance) + side * offset;
    };
    return {place(travelled), facing(place, travelled)};
}

void DrivePath::Start() {
    _travelled = start;
    Place();
}

void DrivePath::Update() {
    if (Length() > 0)
        _travelled += double(speed) * double(Time::DeltaTime());
    Place();
}

void DrivePath::Place() {
    if (points.empty())
        return;
    const auto [position, direction] = Driven(_travelled);
    Object().SetLocalPosition(position);
    // +X along the way: the forward (+Z) that has it as its right is direction × up.
    const Vector3 forward = Vector3::Cross(direction, Vector3::Up());
    if (forward.SqrMagnitude() > 0)
        Object().SetLocalRotation(Quaternion::LookRotation(forward, Vector3::Up()));
}

} // namespace Orvane
