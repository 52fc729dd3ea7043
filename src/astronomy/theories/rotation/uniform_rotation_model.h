/// A steady spin about an axis that is fixed, or that precesses steadily.
#pragma once

#include "astronomy/theories/rotation/rotation_model.h"

namespace Orvane::Astronomy {

class UniformRotationModel : public RotationModel {
public:
    /// Days and degrees. `offset` is the meridian's angle at `epoch`; the last two place the equator.
    UniformRotationModel(double period, double offset, double epoch, double inclination, double ascendingNode)
        : _period(period), _offset(offset), _epoch(epoch), _inclination(inclination), _ascendingNode(ascendingNode) {}

    QuaternionD ComputeSpin(double jd) const final;
    QuaternionD ComputeEquatorOrientation(double jd) const override;
    double Period() const final { return _period; }

protected:
    double Epoch() const { return _epoch; }

private:
    double _period, _offset, _epoch, _inclination, _ascendingNode;
};

/// The node turns backwards once in `precessionPeriod` days; with 0 it stands still.
class PrecessingRotationModel final : public UniformRotationModel {
public:
    PrecessingRotationModel(double period, double offset, double epoch, double inclination, double ascendingNode,
                            double precessionPeriod)
        : UniformRotationModel(period, offset, epoch, inclination, ascendingNode), _precessionPeriod(precessionPeriod) {
    }

    QuaternionD ComputeEquatorOrientation(double jd) const override;

private:
    double _precessionPeriod;
};

} // namespace Orvane::Astronomy
