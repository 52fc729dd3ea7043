/// Shows its child "normal" or its child "pressed", and reports what the pointer does. It makes no sound, and takes
/// input only after SetMouseControl. A tap raises OnButtonDown, OnButtonClick and OnButtonUp, in that order.
#pragma once

#include "ui/control.h"

namespace Orvane::Interface {

class Button : public Control {
public:
    using OnClickDelegate = std::function<void(Button&)>;

    Event<Button&> OnButtonClick, OnButtonDown, OnButtonUp;
    /// With the pressure, which is above 1, and the greatest possible one.
    Event<Button&, float, float> OnButton3DTouch;

    /// Either may be null.
    SceneObject* NormalState() const { return _normal; }
    SceneObject* PressedState() const { return _pressed; }
    /// Replaces both, and shows the normal one.
    void SetButtonStates(SceneObject* normal, SceneObject* pressed);
    /// Only the look; nothing is raised.
    void SetPressed(bool pressed);

    void OnBegin(Vector2 pos) override;
    void OnEnd() override;
    void OnClick(Vector2 pos) override;
    void On3DTouch(Vector2 pos, float pressure, float maxPressure) override;
    void OnLoseFocus() override { SetPressed(false); }

protected:
    void OnCreate() override;

private:
    Handle<SceneObject> _normal, _pressed;
};

} // namespace Orvane::Interface
