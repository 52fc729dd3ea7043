/*
 * Moves a panel between closed and open through four states. Open and Close lead to WillOpen and
 * WillClose, which set the state and start the animation; Update applies its progress on every
 * call, and its finish callback leads to DidOpen or DidClose. The state changes before the
 * matching event is raised, so listeners read the new one.
 */
#include "ui/panels/panel.h"

#include "core/device/device.h"
#include "core/device/safe_zones.h"
#include "engine/host/screen.h"
#include "engine/runtime/application.h"
#include "engine/scene/time.h"

namespace Orvane::Interface {
namespace {

constexpr float TABLET_WIDTH = 400, PHONE_WIDTH = 320;
constexpr float FULL_SCREEN_KOEF = 0.6666667f;

struct PanelLimits {
    float maxWidth = 1;
};

} // namespace

void Panel::Open() {
    if (IsClosed() || IsClosing())
        WillOpen();
}

void Panel::Close() {
    if (IsOpened() || IsOpening())
        WillClose();
}

float Panel::DefaultSize() {
    return Device::IsTablet() ? TABLET_WIDTH : PHONE_WIDTH;
}

float Panel::MaxWidth() {
    return Engine::Application::Service<PanelLimits>().maxWidth;
}

void Panel::SetMaxWidth(float fraction) {
    Engine::Application::Service<PanelLimits>().maxWidth = fraction;
}

// With the limit at 1 on a phone, a 375-point screen gives 375, since 320 exceeds two thirds of it
// (250); an 812-point one gives 320.
float Panel::PanelWidth() const {
    const float screen = Engine::Screen::Size().x / PixelScale();
    return std::min(MaxWidth() * screen,
                    DefaultSize() > FULL_SCREEN_KOEF * screen ? std::trunc(screen) : DefaultSize());
}

PanelAnchorType Panel::PanelAnchorX() const {
    switch (Anchor[0]) {
    case MIN_SIDE: return PanelAnchorType::Left;
    case MAX_SIDE: return PanelAnchorType::Right;
    case BOTH_SIDE: return PanelAnchorType::Full;
    default: return PanelAnchorType::Custom;
    }
}

void Panel::InitSize() {
    const Insets insets = SafeZones::GetInterfaceSafeZoneInsets();
    if (const PanelAnchorType side = PanelAnchorX(); side == PanelAnchorType::Left || side == PanelAnchorType::Right)
        DesignSize.x = PanelWidth() + (side == PanelAnchorType::Left ? insets.left : insets.right) / PixelScale();
}

void Panel::UpdateAppearanceProgress(float progress) {
    switch (PanelAnchorX()) {
    // Goes from minus the panel's width at progress 0 to 0 at progress 1: a 320-point panel is at
    // -160 halfway.
    case PanelAnchorType::Left: BorderMin.x = (progress - 1) * PanelWidth(); break;
    case PanelAnchorType::Right: BorderMax.x = (progress - 1) * PanelWidth(); break;
    case PanelAnchorType::Full: alpha = progress; break;
    case PanelAnchorType::Custom: break;
    }
}

void Panel::Update() {
    UpdateAppearanceProgress(_animation.Update(Engine::Time::DeltaTime()));
}

void Panel::WillOpen() {
    // Only a panel that was fully closed is put into its closed look; one caught while closing
    // carries on from where it stands.
    const bool wasClosed = std::exchange(State, PanelState::Opening) == PanelState::Closed;
    Object().SetActive(true);
    InitSize();
    // Laid out while it still shows, since a transparent panel's content is skipped.
    Layout(GetParent());
    if (wasClosed) {
        InitAppearance();
        Layout(GetParent());
    }
    // Replaces the callback of a close cut short, which would otherwise end in DidClose and
    // deactivate the panel.
    _animation.OnFinish = [this] { DidOpen(); };
    _animation.StartAnimation(OPENED, _animation.Current(), MathLib::Curve::NonLinear, openingTime);
    OnWillOpen.Raise(*this);
}

void Panel::DidOpen() {
    State = PanelState::Opened;
    OnDidOpen.Raise(*this);
}

void Panel::WillClose() {
    State = PanelState::Closing;
    _animation.OnFinish = [this] { DidClose(); };
    _animation.StartAnimation(CLOSED, _animation.Current(), MathLib::Curve::NonLinear, openingTime);
    OnWillClose.Raise(*this);
}

void Panel::DidClose() {
    State = PanelState::Closed;
    // Comes before the event, so that a listener that reopens the panel at once is not undone.
    SetActive(false);
    OnDidClose.Raise(*this);
}

void MakePanelParts() {
    Engine::Application::Make<PanelLimits>();
}

} // namespace Orvane::Interface
