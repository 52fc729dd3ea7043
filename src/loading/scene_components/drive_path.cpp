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
    auto [position, direction] = along(travelled);
    if (sway == 0 || !(length > 0))
        return {position, direction};
    // Two slow drifts whose periods are no whole number of laps, nor of each other.
    const auto offset = [&](double distance) {
        const double lap = distance / double(length);
        return sway * float(0.65 * std::sin(2 * Mathf::PI * lap / 1.618 + 0.5) +
                            0.35 * std::sin(2 * Mathf::PI * lap * 2.414 + 1.9));
    };
    const auto place = [&](double distance) {
        const auto [at, way] = along(distance);
        const Vector3 side = Vector3::Cross(Vector3::Up(), way).Normalized();
        return at + side * offset(distance);
    };
    const double step = 0.05;
    const Vector3 ahead = place(travelled + step) - place(travelled);
    return {place(travelled), ahead.SqrMagnitude() > 0 ? ahead.Normalized() : direction};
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
