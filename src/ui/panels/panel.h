/// A screen that opens and closes with a short animation. Anchored at the left or right edge it slides in from there;
/// stretched across it fades in; otherwise its subclass shows the progress. Overrides call the base step first.
#pragma once

#include "mathlib/numeric/easing/animated_entity.h"
#include "ui/control.h"

namespace Orvane::Interface {

enum class PanelState { Closed, Opened, Closing, Opening };
enum class PanelAnchorType { Left, Right, Full, Custom };

class Panel : public Control {
public:
    /// The progress of a closed and of an open panel.
    static constexpr float CLOSED = 0, OPENED = 1;

    /// A panel takes input, so that touches between its controls do not reach the scene behind it.
    Panel() { Control::SetMouseControl(true); }

    Event<Panel&> OnWillOpen, OnDidOpen, OnWillClose, OnDidClose;
    PanelState State = PanelState::Closed;
    /// Seconds.
    float openingTime = 0.25f;
    /// The place that is offered for a rating prompt when the panel has closed.
    std::string NotificationTag;

    /// Each does nothing if the panel is there already or on its way.
    void Open();
    virtual void Close();
    virtual void OnBackButtonPressed() { Close(); }

    bool IsOpened() const { return State == PanelState::Opened; }
    bool IsClosed() const { return State == PanelState::Closed; }
    bool IsOpening() const { return State == PanelState::Opening; }
    bool IsClosing() const { return State == PanelState::Closing; }
    bool IsAnimating() const { return IsOpening() || IsClosing(); }

    /// The standard width in points: 400 on a tablet, otherwise 320.
    static float DefaultSize();
    /// For all panels, as a fraction of the screen's width.
    static float MaxWidth();
    static void SetMaxWidth(float fraction);
    /// In points: the standard width, or the whole screen if that would cover more than two thirds of it.
    float PanelWidth() const;
    virtual PanelAnchorType PanelAnchorX() const;

    /// Gives a side panel its width, with the unsafe strip at its edge.
    virtual void InitSize();
    virtual void InitAppearance() { UpdateAppearanceProgress(CLOSED); }
    virtual void UpdateAppearanceProgress(float progress);
    virtual bool NeedRedraw(float /*progress*/) const { return PanelAnchorX() == PanelAnchorType::Custom; }

protected:
    void Update() override;
    virtual void WillOpen();
    virtual void DidOpen();
    virtual void WillClose();
    virtual void DidClose();

    MathLib::AnimatedFloat _animation;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakePanelParts();

} // namespace Orvane::Interface
