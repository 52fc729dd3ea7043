/// Keeps its content clear of notches and rounded corners. It owns all four of its borders.
#pragma once

#include "ui/control.h"

namespace Orvane::Interface {

class SafeZoneControl : public Control {
public:
    enum class ForcedState { NotForced, ForcedEnabled, ForcedDisabled };

    /// Insets each side at which the control is attached to its parent and the parent reaches the screen's edge.
    bool Automatic = false;
    ForcedState ForcedLeftSafeZone = ForcedState::NotForced, ForcedRightSafeZone = ForcedState::NotForced;
    ForcedState ForcedTopSafeZone = ForcedState::NotForced, ForcedBottomSafeZone = ForcedState::NotForced;

    static std::optional<bool> ToNullableBool(ForcedState state);
    /// Every layout below a parent does this first.
    virtual void UpdateBorders(const Control& parent);

    void Layout(const Control* parent) override;
};

/// Leaves as much room at the top as at the bottom, unless the top has an inset of its own.
class SpaceSafeZoneControl : public SafeZoneControl {
public:
    void UpdateBorders(const Control& parent) override;
};

} // namespace Orvane::Interface
