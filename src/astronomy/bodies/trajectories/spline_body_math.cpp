/*
 * Follows a table of cubics, read from a binary ephemeris or fitted through given positions and
 * speeds. Both routes fill `_nodes` and end in FinishInit, which rejects dates out of order.
 * GetPosition evaluates the node in force and adds two offsets, one fading out after the start and
 * one fading in before the finish. Setting either offset requires an OrbitCache on this body, and
 * that cache is rebuilt afterwards.
 */
#include "astronomy/bodies/trajectories/spline_body_math.h"

#include "astronomy/bodies/trajectories/orbit_cache.h"
#include "astronomy/bodies/trajectories/path_math.h"
#include "astronomy/theories/data_file.h"
#include "engine/base/files.h"

#include <bit>
#include <cstring>

namespace Orvane::Astronomy {
namespace {

/// In doubles.
constexpr size_t RECORD_SIZE = 14;
constexpr size_t TRAILER_SIZE = 2;

Engine::Bytes ReadEphemeris(const std::filesystem::path& file) {
    const std::string content = DataFile::Read(file);
    return {content.begin(), content.end()};
}

std::vector<double> Decode(std::span<const std::uint8_t> bytes) {
    // The bytes are copied straight into doubles, so the machine's byte order has to be that of
    // the file.
    static_assert(std::endian::native == std::endian::little);
    std::vector<double> values(bytes.size() / sizeof(double));
    // Three records make 3 * 14 + 2 = 44 doubles, or 352 bytes. The minimum size matters too: a
    // trailer alone would pass the remainder test and leave no nodes.
    if (bytes.size() % sizeof(double) != 0 || values.size() < RECORD_SIZE ||
        values.size() % RECORD_SIZE != TRAILER_SIZE)
        throw DataError("the spline ephemeris is truncated: " + std::to_string(bytes.size()) + " bytes");
    std::memcpy(values.data(), bytes.data(), bytes.size());
    if (!std::ranges::all_of(values, [](double value) { return std::isfinite(value); }))
        throw DataError("the spline ephemeris holds a value that is not a finite number");
    return values;
}

} // namespace

SplineBodyMath::SplineBodyMath(const std::filesystem::path& file) : SplineBodyMath(ReadEphemeris(file)) {}

SplineBodyMath::SplineBodyMath(std::span<const std::uint8_t> ephemeris) {
    const std::vector<double> values = Decode(ephemeris);
    // From right-handed with z up to the scene's axes, with y up: (1, 2, 3) becomes (-1, 3, -2),
    // which also flips the handedness.
    const auto vector = [&values](size_t at) { return Vector3D(-values[at], values[at + 2], -values[at + 1]); };
    for (size_t at = 0; at + TRAILER_SIZE < values.size(); at += RECORD_SIZE)
        _nodes.push_back(
            {values[at], values[at + 1], {vector(at + 2), vector(at + 5), vector(at + 8), vector(at + 11)}});
    FinishInit(values.back());
}

SplineBodyMath::SplineBodyMath(std::span<const Vector3D> positions, std::span<const Vector3D> speeds,
                               std::span<const double> dates) {
    if (dates.size() < 2 || positions.size() != dates.size() || speeds.size() != dates.size())
        throw DataError("a spline ephemeris needs two or more nodes, each with a position, a speed and a date");
    double sweptAngle = 0;
    // The loop below stops one short of the end, so the last position is counted here.
    double size = positions.back().Magnitude();
    for (size_t i = 0; i + 1 < dates.size(); ++i) {
        const double duration = dates[i + 1] - dates[i];
        _nodes.push_back({dates[i], PathMath::TransferPeriod(positions[i], positions[i + 1], duration),
                          Cubic::Between({positions[i], speeds[i]}, {positions[i + 1], speeds[i + 1]}, duration)});
        sweptAngle += Vector3D::Angle(positions[i], positions[i + 1]);
        size = std::fmax(size, positions[i].Magnitude());
    }
    // Sweeping half a turn in 100 days gives a mean period of 200. When no angle is swept, the
    // last leg's period stands in, which TransferPeriod keeps finite by its minimum angle.
    const double meanPeriod =
        sweptAngle > 0 ? (dates.back() - dates.front()) * TWO_PI / sweptAngle : _nodes.back().period;
    // This closing node has no leg after it, so it carries just a position and a velocity.
    _nodes.push_back({dates.back(), meanPeriod, {.velocity = speeds.back(), .position = positions.back()}});
    FinishInit(size);
}

void SplineBodyMath::FinishInit(double size) {
    // Equal dates are refused, which keeps the divisor in OrbitPeriod above zero. Written as a
    // negation, the test also refuses NaN, for which every such comparison is false.
    const auto outOfOrder = [](const Node& node, const Node& next) { return !(node.jd < next.jd); };
    if (std::ranges::adjacent_find(_nodes, outOfOrder) != _nodes.end())
        throw DataError("the dates of the spline ephemeris do not ascend");
    _orbitSize = size;
    _curvature = PathMath::TRANSFER_CURVATURE;
    SetMinValidDate(FirstJD());
}

size_t SplineBodyMath::FindJDInList(double jd) const {
    return PathMath::IndexAt(_nodes, jd, &Node::jd);
}

Vector3D SplineBodyMath::Correction::At(double daysInside) const {
    // On the outer side of `jd` the offset holds in full. Inside it fades: with a duration of 4
    // days, half is left after 2. A duration of 0 drops it at once and never reaches the division.
    if (daysInside <= 0)
        return offset;
    return daysInside < duration ? offset * PathMath::Blend(1 - daysInside / duration) : Vector3D();
}

Vector3D SplineBodyMath::GetPosition(double jd) const {
    const Node& node = _nodes[FindJDInList(jd)];
    // The finish counts its days backwards from its own date, so one fading rule serves both ends.
    return node.curve.At(jd - node.jd) + _start.At(jd - _start.jd) + _finish.At(_finish.jd - jd);
}

double SplineBodyMath::OrbitPeriod(double jd) const {
    const size_t index = FindJDInList(jd);
    const Node& node = _nodes[index];
    if (index + 1 == _nodes.size())
        return node.period;
    const Node& next = _nodes[index + 1];
    return std::lerp(node.period, next.period, (jd - node.jd) / (next.jd - node.jd));
}

void SplineBodyMath::Correct(Correction& correction, Vector3D realPos, double jd, double duration) {
    // Looked up first, so that a missing cache throws before the correction is touched.
    OrbitCache& cache = OrbitCache::Of(*this);
    correction = {realPos - cache.ParentPosition(jd) - GetPosition(jd), jd, duration};
    // Nodes sampled before the change still describe the old path.
    cache.Recalculate();
}

void SplineBodyMath::StartCorrection(Vector3D realPos, double jd, double duration) {
    Correct(_start, realPos, jd, duration);
}

void SplineBodyMath::StartCorrection(const IBodyMath& from, double jd, double duration) {
    Correct(_start, OrbitCache::Of(from).GetRealPositionFromCache(jd), jd, duration);
}

void SplineBodyMath::FinishCorrection(Vector3D realPos, double jd, double duration) {
    Correct(_finish, realPos, jd, duration);
}

void SplineBodyMath::FinishCorrection(const IBodyMath& next, double jd, double duration) {
    Correct(_finish, OrbitCache::Of(next).GetRealPositionFromCache(jd), jd, duration);
}

} // namespace Orvane::Astronomy
