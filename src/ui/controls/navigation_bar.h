/// A title bar of three parts made from templates, the centre one fitted between the other two.
#pragma once

#include "ui/control.h"

namespace Orvane::Interface {

class NavigationBar : public Control {
public:
    /// Template names; each may be empty. A part is named after the last element of its template's name.
    std::string leftObject, centerObject, rightObject;
    Handle<Control> LeftControl, CenterControl, RightControl;

    /// Makes the parts, once; for those who need them before the bar has been active.
    virtual void ForceInit();

protected:
    void OnCreate() override { ForceInit(); }
    void OnLayout() override;

private:
    /// Anchors a side part, and answers the points of the bar that it takes.
    float PlaceSide(Control* part, anchor side) const;

    bool _initDone = false;
    /// The centre part's own left and right borders.
    float _centerLeft = 0, _centerRight = 0;
};

} // namespace Orvane::Interface
