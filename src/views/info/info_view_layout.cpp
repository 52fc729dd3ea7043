// The geometry and motion of the info panel: how its parts follow the panel's open progress, the phone's slider and
// the tablet's accordion. Each part is anchored at the edge that it leaves by, so a border of (p - 1) times its size
// puts it just outside the screen when closed and in place when open.
#include "core/device/safe_zones.h"
#include "engine/base/log.h"
#include "engine/host/screen.h"
#include "engine/scene/time.h"
#include "ui/containers/clipping_panel.h"
#include "ui/controls/button.h"
#include "views/info/info_view.h"

using namespace Orvane::Interface;

namespace Orvane::Skyloom {
namespace {

/// Of the fact strip, in points, when the screen is wider than high and when it is not.
constexpr float FACT_HEIGHT_LANDSCAPE = 80, FACT_HEIGHT_PORTRAIT = 120;
/// Where the tablet's fact strip begins and ends, from the left and right edges.
constexpr float TABLET_FACT_LEFT = 301, TABLET_FACT_RIGHT = 1;

} // namespace

void InfoView::OnLayout() {
    Panel::OnLayout();
    // Widths depend on the panel's size and insets alone, so they are worked out again when the
    // size changes, not at each layout.
    if (const Engine::Vector2 now = GetSize(true); now != _infoSize) {
        _infoSize = now;
        if (IsPhone()) {
            const Insets insets = SafeZones::GetInterfaceSafeZoneInsets();
            // The inset is in pixels and the design size in points. A menu of 64 points with an 88
            // pixel inset at scale 2 becomes 64 + 44 = 108 wide, so the buttons keep their full
            // width beside the inset.
            _menuPanel->DesignSize.x =
                _menuPanelSafeZoneControl->DesignSize.x + insets.left / _menuPanelSafeZoneControl->PixelScale();
            // Uses the menu width set just above, so the order matters. The slider takes the rest
            // of the screen plus the overlap.
            _sliderPanel->DesignSize.x = _infoSize.x - _menuPanel->DesignSize.x + SLIDER_PANEL_OVERLAP;
            // A turn of the screen puts the slider at once where it is going.
            _sliderPosBegin = _sliderPosEnd = SliderRestPosition(_sliderState);
        }
    }
    const float p = _appearanceProgress;
    _navigationBar->BorderMax.y = (p - 1) * _navigationBar->DesignSize.y;
    if (IsPhone()) {
        _menuPanel->BorderMin.x = (p - 1) * _menuPanel->DesignSize.x;
    } else {
        _accordionView->BorderMin.x = (p - 1) * _accordionView->DesignSize.x;
        _galleryScroller->BorderMin.y = (p - 1) * _galleryScroller->DesignSize.y;
        // The accordion stands on the thumbnails' strip and follows it as it rises. For a strip of
        // 100 points at p = 0.25, its border is -75 and the accordion's bottom lies at 25. With
        // the strip switched off it reaches down to 0.
        _accordionView->BorderMin.y = _galleryScroller->Object().ActiveSelf()
                                          ? _galleryScroller->BorderMin.y + _galleryScroller->DesignSize.y
                                          : 0;
    }
    // Advanced before the parts are placed, so that they are all laid out from the same animation
    // value in this pass.
    if (_switchAnimation.Processing())
        _switchAnimation.Update(Engine::Time::DeltaTime());
    if (IsPhone())
        SliderLayout();
    MenuLayout();
    // Comes after SliderLayout, which sets the _sliderProgress read here.
    ShortFactsLayout();
}

// A moving state counts as its destination. For a slider 300 wide whose closed strip is 32, open
// gives 0, closed -268 and hidden -300.
float InfoView::SliderRestPosition(SliderState state) const {
    const float width = _sliderPanel->DesignSize.x;
    switch (state) {
    case SliderState::OPENED:
    case SliderState::HIDE2OPEN:
    case SliderState::CLOSE2OPEN: return 0;
    case SliderState::CLOSED:
    case SliderState::OPEN2CLOSE:
    case SliderState::HIDE2CLOSE: return CalcSlideButtonViewWidthWhenClosed() - width;
    default: return -width;
    }
}

void InfoView::SliderLayout() {
    const float a = _switchAnimation.Current(), b = 1 - a;
    const float p = _appearanceProgress;
    // The smaller value wins, so the slider cannot be further in than the panel itself. Halfway
    // from -300 to 0 it would stand at -150, but with the panel at p = 0.25 it is held at -225.
    _sliderPanel->BorderMax.x = std::min(b * _sliderPosBegin + a * _sliderPosEnd, (p - 1) * _sliderPanel->DesignSize.x);

    // The share of the right inset that the button strip takes up: it grows while the slider moves
    // to a position off the screen and shrinks while it opens. A closed slider has its button at
    // the screen's edge and needs that room. Halfway through opening, a base of 32 and an inset of
    // 40 give 52. The main view's left border shifts by the same amount, to stay beside the strip.
    const float c = _sliderPosEnd < 0 ? a : b;
    const float inset = _mainViewSafeZoneControl->BorderMax.x;
    _slideButtonView->DesignSize.x = _baseSlideButtonViewWidth + c * inset;
    _mainView->BorderMin.x = _baseMainViewBorderMinX + c * inset;

    // Tells the fact strip how far the slider has displaced it: towards 1 when it comes out of
    // hiding, towards 0 when it hides. States that pass between closed and open leave the value
    // alone.
    switch (_sliderState) {
    case SliderState::OPENED:
    case SliderState::HIDE2OPEN:
    case SliderState::HIDE2CLOSE: _sliderProgress = a; break;
    case SliderState::HIDDEN:
    case SliderState::OPEN2HIDE:
    case SliderState::CLOSE2HIDE: _sliderProgress = 1 - a; break;
    default: break;
    }
}

void InfoView::MenuLayout() {
    const float height = _accordionView->GetSize(true).y;
    // What the headers leave over is shared by the opening and the closing content. A height of
    // 600 with six headers of 50 leaves 300; at 0.25 the selected item gets 75 and the previous
    // one 225. Taking the second as the remainder keeps the sum constant despite rounding, so the
    // headers below both do not jitter.
    const int free = int(std::max(height - MENU_HEADER_HEIGHT * float(_menuDict.size()), 0.0f));
    const int selected = int(_switchAnimation.Current() * float(free));
    const int unselected = free - selected;
    float offset = 0;
    for (const auto& [place, button] : _menuDict) {
        if (!button)
            continue;
        button->BorderMax.y = offset;
        offset += MENU_HEADER_HEIGHT;
        // The phone's menu is just a stack of buttons, and its content lies in the slider.
        if (IsPhone())
            continue;
        const std::string& name = button->Object().Name();
        // The content goes directly below its header, and its height is added to the offset to
        // push the following headers down.
        if (name == _selectedItem && _controlSelected) {
            _controlSelected->BorderMax.y = offset;
            _controlSelected->DesignSize.y = float(selected);
            offset += float(selected);
        } else if (name == _prevItem && _controlUnselected) {
            _controlUnselected->BorderMax.y = offset;
            _controlUnselected->DesignSize.y = float(unselected);
            offset += float(unselected);
        }
    }
}

void InfoView::ShortFactsLayout() {
    _factViewSafeZoneControl->DesignSize.y =
        Engine::Screen::Width() > Engine::Screen::Height() ? FACT_HEIGHT_LANDSCAPE : FACT_HEIGHT_PORTRAIT;
    _factView->DesignSize.y = _factViewSafeZoneControl->DesignSize.y + _factViewSafeZoneControl->BorderMin.y;
    const float p = _appearanceProgress;
    if (IsPhone()) {
        _factView->BorderMin.x = _menuPanel->DesignSize.x;
        // In place when the panel is open and the slider hidden, and just below the screen when
        // either changes fully. With p = 1, a slider progress of 0.5 and a height of 100, the
        // border is -50.
        _factView->BorderMin.y = ((1 - _sliderProgress) * p - 1) * _factView->DesignSize.y;
    } else {
        const float bar = _navigationBar->GetSize(true).y;
        // The template anchors the strip at the bottom, as the phone needs it; here it hangs from
        // the top edge instead.
        _factView->Anchor = {BOTH_SIDE, MAX_SIDE};
        _factView->BorderMin.x = TABLET_FACT_LEFT;
        _factView->BorderMax.x = TABLET_FACT_RIGHT;
        // Ends directly under the navigation bar and starts fully above the screen. For a height
        // of 80 and a bar of 50, p = 0 gives -80, p = 0.5 gives -15 and p = 1 gives 50.
        _factView->BorderMax.y = (p - 1) * (_factView->DesignSize.y + bar) + bar;
    }
}

// The part of the slider that stays visible when closed: the button strip plus the right inset,
// converted to points.
float InfoView::CalcSlideButtonViewWidthWhenClosed() const {
    return _baseSlideButtonViewWidth +
           SafeZones::GetInterfaceSafeZoneInsets().right / _mainViewSafeZoneControl->PixelScale();
}

void InfoView::UpdateSliderActiveView() const {
    for (SceneObject* child : _mainViewSafeZoneControl->Object().Children()) {
        if (child->Name() == "border" || child->GetComponent<ClippingPanel>())
            continue;
        // The first test matters when no view is active: a child without a control would otherwise
        // compare null with null and be switched on.
        child->SetActive(Control::Of(child) && Control::Of(child) == _activeSliderView.Get());
    }
}

void InfoView::TurnSlideButton(float degrees) const {
    if (auto* arrow = _slideButton->GetChild<Control>("arrow"))
        arrow->Object().SetLocalEulerAngles({0, 0, degrees});
}

// Reacts at rest only; a tap during a movement is ignored.
void InfoView::OnSlideButton() {
    Engine::Log::Info("Slide button clicked");
    if (_sliderState == SliderState::CLOSED) {
        Engine::Log::Info("Is closed");
        OpenSlider(true);
    } else if (_sliderState == SliderState::OPENED) {
        Engine::Log::Info("Is opened");
        CloseSlider(true);
    }
}

// Starts from where the slider stands now, so an interrupted movement goes on without a jump. The
// new finish replaces that of the interrupted movement, which then no longer sets its resting
// state.
void InfoView::MoveSlider(SliderState during, float target, bool animated, std::function<void()> finish) {
    _switchAnimation.OnFinish = std::move(finish);
    _sliderState = during;
    _sliderPosBegin = _sliderPanel->BorderMax.x;
    _sliderPosEnd = target;
    _switchAnimation.StartAnimation(1, 0, MathLib::Curve::Linear, animated ? ANIMATION_DURATION : 0);
}

void InfoView::HideSlider(bool animated) {
    TurnSlideButton(0);
    MoveSlider(_sliderState == SliderState::OPENED ? SliderState::OPEN2HIDE : SliderState::CLOSE2HIDE,
               -_sliderPanel->DesignSize.x, animated, [this] { _sliderState = SliderState::HIDDEN; });
}

void InfoView::OpenSlider(bool animated) {
    // The page is switched before the slider comes in, so that it arrives with the right content.
    UpdateSliderActiveView();
    MoveSlider(_sliderState == SliderState::CLOSED ? SliderState::CLOSE2OPEN : SliderState::HIDE2OPEN, 0, animated,
               [this] {
                   _sliderState = SliderState::OPENED;
                   TurnSlideButton(180);
               });
}

void InfoView::CloseSlider(bool animated) {
    TurnSlideButton(0);
    // A slider that is already closed keeps its state, and any state other than open or closed is
    // treated as coming from hiding.
    const SliderState during = _sliderState == SliderState::CLOSED   ? SliderState::CLOSED
                               : _sliderState == SliderState::OPENED ? SliderState::OPEN2CLOSE
                                                                     : SliderState::HIDE2CLOSE;
    MoveSlider(during, CalcSlideButtonViewWidthWhenClosed() - _sliderPanel->DesignSize.x, animated,
               [this] { _sliderState = SliderState::CLOSED; });
}

// Swaps the page out of sight: the slider closes, the active view changes while it is shut, and
// the second movement brings it back.
void InfoView::CloseAndOpenSlider() {
    TurnSlideButton(0);
    MoveSlider(SliderState::OPEN2CLOSE, CalcSlideButtonViewWidthWhenClosed() - _sliderPanel->DesignSize.x, true,
               [this] {
                   UpdateSliderActiveView();
                   MoveSlider(SliderState::CLOSE2OPEN, 0, true, [this] {
                       _sliderState = SliderState::OPENED;
                       TurnSlideButton(180);
                   });
               });
}

} // namespace Orvane::Skyloom
