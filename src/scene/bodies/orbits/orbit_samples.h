/// One revolution of an orbit as a closed polyline that ends at the body. Samples lie at fixed phases of each
/// revolution, so as time runs they are reused and the line does not shimmer.
#pragma once

#include "engine/base/vector.h"
#include "mathlib/numeric/splined.h"

#include <memory>
#include <span>

namespace Orvane::Skyloom {

class OrbitSamples {
public:
    static constexpr int SEGMENTS = 256;
    static constexpr std::size_t MAX_PHASES = 999;

    static OrbitSamples Uniform(double period);
    /// Denser where the path bends more, for eccentric orbits.
    static OrbitSamples Adaptive(double period, MathLib::SplineD& path);

    /// Slides the window to a date, asking `path` only for the samples that are new.
    void MoveTo(double jd, MathLib::SplineD& path);

    /// Oldest first; the first and the last are the body's position. Empty before the first MoveTo.
    std::span<const Engine::Vector3> Points() const { return *_points; }
    /// The same, for the line that draws them.
    std::shared_ptr<const std::vector<Engine::Vector3>> SharedPoints() const { return _points; }
    /// How far back a point lies from the last, in revolutions.
    float AgeOf(std::size_t point) const;

private:
    OrbitSamples(double epoch, double period, std::vector<double> phases, bool uniform);

    /// Samples are numbered on through all revolutions from the epoch.
    double RevolutionsAt(std::int64_t sample) const;
    std::int64_t SampleAtOrBefore(double jd) const;

    double _epoch, _period;
    /// Rising, from 0 to below 1.
    std::vector<double> _phases;
    bool _uniform;
    std::int64_t _first = 0;
    std::shared_ptr<std::vector<Engine::Vector3>> _points = std::make_shared<std::vector<Engine::Vector3>>();
    /// The samples that the body's position stands in for.
    Engine::Vector3 _realTail, _realHead;
};

} // namespace Orvane::Skyloom
