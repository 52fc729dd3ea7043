/// A button that a tap turns on or off, before OnButtonClick is raised. It shows its child "on" or its child "off".
#pragma once

#include "ui/controls/button.h"

namespace Orvane::Interface {

class CheckBox : public Button {
public:
    bool GetOn() const { return _on; }
    /// Raises nothing.
    virtual void SetOn(bool on);

    void OnClick(Vector2 pos) override;

protected:
    void OnCreate() override;

private:
    bool _on = false;
};

} // namespace Orvane::Interface
