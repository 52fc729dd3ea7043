/// A place to touch for a control that is somewhere else. Without a destination it does nothing.
#pragma once

#include "ui/control.h"

namespace Orvane::Interface {

class BridgeControl : public Control {
public:
    Handle<Control> destination;

    void OnBegin(Vector2 pos) override { Relay(&Control::OnBegin, pos); }
    void OnEnd() override { Relay(&Control::OnEnd); }
    void OnClick(Vector2 pos) override { Relay(&Control::OnClick, pos); }
    void OnMove(Vector2 pos, Vector2 deltaPos) override { Relay(&Control::OnMove, pos, deltaPos); }
    void OnMoveRight(Vector2 pos, Vector2 deltaPos) override { Relay(&Control::OnMoveRight, pos, deltaPos); }
    void OnMove2(const FingerPair& pos, const FingerPair& deltaPos) override {
        Relay(&Control::OnMove2, pos, deltaPos);
    }
    void OnSlide(Vector2 pos, Vector2 deltaPos, float deltaTime) override {
        Relay(&Control::OnSlide, pos, deltaPos, deltaTime);
    }
    void OnSlide2(const FingerPair& pos, const FingerPair& speed) override { Relay(&Control::OnSlide2, pos, speed); }
    void OnWheel(float wheel) override { Relay(&Control::OnWheel, wheel); }
    void OnLoseFocus() override { Relay(&Control::OnLoseFocus); }
    void OnEnableImplOrvane() override { Relay(&Control::OnEnableImplOrvane); }
    void OnDisableImplOrvane() override { Relay(&Control::OnDisableImplOrvane); }

    bool ScrollMousePriority() const override { return destination && destination->ScrollMousePriority(); }
    float ClickLimit() const override { return destination ? destination->ClickLimit() : Control::ClickLimit(); }

private:
    void Relay(auto operation, const auto&... arguments) const {
        if (Control* target = destination)
            (target->*operation)(arguments...);
    }
};

} // namespace Orvane::Interface
