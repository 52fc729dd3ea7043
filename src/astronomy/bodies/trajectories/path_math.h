/// What the trajectory models compute alike. Times are days, angles radians and lengths scene units. No model owns the
/// bodies it is given: they must outlive it.
#pragma once

#include "astronomy/bodies/i_body_math.h"
#include "astronomy/theories/theory_math.h"

#include <algorithm>
#include <functional>

namespace Orvane::Astronomy::PathMath {

/// A hook that varies a quantity with the Julian date. While it is empty, the model's own value holds.
template <class Value>
using Hook = std::function<Value(double jd)>;

/// Curvature hints, for transfers and for launches and landings.
inline constexpr double TRANSFER_CURVATURE = 10000;
inline constexpr double ARC_CURVATURE = 1000;
/// Over this long a body's rates are measured.
inline constexpr double RATE_STEP = 0.0001;

/// Eases from 0 at 0 to 1 at 1.
inline double Blend(double fraction) {
    return (1 - std::cos(PI * fraction)) / 2;
}
inline QuaternionD Partial(QuaternionD rotation, double weight) {
    return QuaternionD::Slerp(QuaternionD::Identity(), rotation, weight);
}
/// The unit normal of the plane in which `from` turns towards `to`.
inline Vector3D Normal(Vector3D from, Vector3D to) {
    return Vector3D::Cross(from, to).Normalized();
}
/// The direction of the part of `v` at right angles to the unit vector `axis`.
inline Vector3D Across(Vector3D v, Vector3D axis) {
    return (v - axis * Vector3D::Dot(v, axis)).Normalized();
}
/// `v` or its opposite, whichever is on the side of `reference`.
inline Vector3D Facing(Vector3D v, Vector3D reference) {
    return Vector3D::Dot(v, reference) < 0 ? -v : v;
}
/// Measured about `axis`, in 0..2 pi.
double AngleAbout(Vector3D from, Vector3D to, Vector3D axis);
/// How long a whole turn about the parent would take at the pace of this transfer.
double TransferPeriod(Vector3D start, Vector3D finish, double duration);
/// A ten-thousandth of the body's period, or of its valid range when that is shorter.
double SamplingStep(const IBodyMath& body, double jd);

/// Of items in order of date, the last one not after `jd`; the first when all are later.
template <class Items, class DateOf = std::identity>
size_t IndexAt(const Items& items, double jd, DateOf dateOf = {}) {
    const auto later = std::ranges::upper_bound(items, jd, {}, dateOf);
    return later == items.begin() ? 0 : size_t(later - items.begin()) - 1;
}

} // namespace Orvane::Astronomy::PathMath
