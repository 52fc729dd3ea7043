/// Divides its width among its children, left to right; the last takes what remains.
#pragma once

#include "ui/control.h"

namespace Orvane::Interface {

class PortionsControl : public Control {
public:
    /// One for each child: below 1 a fraction of the width, otherwise points. Without any, all children are equal;
    /// with the wrong number, they are left alone.
    const std::vector<float>& Portions() const { return _portions; }
    void SetPortions(std::vector<float> portions);
    void SetEqualPortions(int count);

protected:
    void OnLayout() override;

private:
    /// Answers the child's width in whole points.
    int LayoutChildControl(Control* child, float portion, int offset, bool isLast) const;
    static void LayoutTheOnlyChildControl(Control* child);

    std::vector<float> _portions;
    bool _isPortionsAutoset = false;
};

} // namespace Orvane::Interface
