/*
 * Turns menu choices and slide-button clicks into timed movements of one panel, and draws their
 * current step at each layout. Both paths end in HideSlider, OpenSlider, CloseSlider or
 * CloseAndOpenSlider, which hand MoveSlider a target, a state for the way and a callback that sets
 * the resting state. Layout then advances the animation, and SliderLayout turns its value into
 * borders, widths and the progress that PlaceFacts reads. Init has to come before the first
 * Layout, because the closed position is computed from the strip width it records.
 */
#include "views/info/phone_slider_layout.h"

#include "core/device/safe_zones.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "ui/containers/clipping_panel.h"
#include "ui/controls/button.h"
#include "views/info/gallery_v_list.h"

#include <algorithm>

using namespace Orvane::Interface;

namespace Orvane::Skyloom {

Control& PhoneSliderLayout::MenuContainer() const {
    return *_parts.menuPanelSafeZoneControl;
}

Control& PhoneSliderLayout::ContentContainer() const {
    return *_parts.mainViewSafeZoneControl;
}

GalleryList* PhoneSliderLayout::Thumbnails() const {
    return _parts.galleryVList.Get();
}

void PhoneSliderLayout::Init() {
    _parts.slideButton->OnButtonClick.Connect(*this, [this](Button&) { OnSlideButton(); });
    _parts.galleryVList->Object().SetActive(false);
    // Both base measures are read before any layout, because SliderLayout later overwrites the
    // same two fields with base plus inset.
    _baseSlideButtonViewWidth = _parts.slideButtonView->DesignSize.x;
    _baseMainViewBorderMinX = _parts.mainView->BorderMin.x;
}

void PhoneSliderLayout::AdoptAtlas(Control& atlas) {
    // It fills the slider.
    atlas.Anchor = {BOTH_SIDE, BOTH_SIDE};
    atlas.BorderMin = atlas.BorderMax = {};
}

// The state is already HIDDEN when HideSlider runs, so the movement goes through CLOSE2HIDE with a
// duration of 0, and its callback sets HIDDEN again.
void PhoneSliderLayout::Reset() {
    _sliderState = SliderState::HIDDEN;
    _sliderPosBegin = _sliderPosEnd = -_parts.sliderPanel->DesignSize.x;
    HideSlider(false);
}

void PhoneSliderLayout::Layout(Engine::Vector2 size, float progress, std::string_view selected) {
    Control& menu = *_parts.menuPanel;
    Control& slider = *_parts.sliderPanel;
    if (size != _infoSize) {
        _infoSize = size;
        const Control& menuZone = *_parts.menuPanelSafeZoneControl;
        // The order matters: the menu takes the left inset, the slider takes what the menu leaves,
        // and the rest position depends on the slider's width. With 800 points and a menu of 100
        // the slider gets 800 - 100 + 2 = 702.
        menu.DesignSize.x =
            menuZone.DesignSize.x + SafeZones::GetInterfaceSafeZoneInsets().left / menuZone.PixelScale();
        slider.DesignSize.x = _infoSize.x - menu.DesignSize.x + SLIDER_PANEL_OVERLAP;
        // A turn of the screen puts the slider at once where it is going.
        _sliderPosBegin = _sliderPosEnd = SliderRestPosition(_sliderState);
    }
    menu.BorderMin.x = (progress - 1) * menu.DesignSize.x;
    // The animation advances before SliderLayout reads it, so that the slider is drawn at this
    // call's step.
    if (_switchAnimation.Processing())
        _switchAnimation.Update(Engine::Time::DeltaTime());
    SliderLayout(progress);
    LayOutMenu(selected);
}

// A movement counts as its destination. The default case takes HIDDEN and the two movements
// towards it. With a width of 702 and a closed strip of 40 the closed position is -662.
float PhoneSliderLayout::SliderRestPosition(SliderState state) const {
    const float width = _parts.sliderPanel->DesignSize.x;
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

// Blends the border from begin to end by the animation's value: from -700 to 0, a = 0.25 gives
// -525. The panel's own progress then caps it: at progress 0.5 an open slider 700 wide is held at
// -350, while at progress 1 the cap is 0.
void PhoneSliderLayout::SliderLayout(float progress) {
    const float a = _switchAnimation.Current(), b = 1 - a;
    Control& slider = *_parts.sliderPanel;
    // The second term keeps the slider out of view while the panel opens or closes.
    slider.BorderMax.x = std::min(b * _sliderPosBegin + a * _sliderPosEnd, (progress - 1) * slider.DesignSize.x);

    // The button strip widens by the right inset while the slider leaves the open position, and narrows as it opens.
    const float c = _sliderPosEnd < 0 ? a : b;
    const float inset = _parts.mainViewSafeZoneControl->BorderMax.x;
    _parts.slideButtonView->DesignSize.x = _baseSlideButtonViewWidth + c * inset;
    _parts.mainView->BorderMin.x = _baseMainViewBorderMinX + c * inset;

    // PlaceFacts lowers the fact strip by this value. The states left to the default case, CLOSED
    // and the movements between open and closed, keep the last value, so the strip doesn't stir
    // during them.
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

void PhoneSliderLayout::LayOutMenu(std::string_view /*selected*/) {
    float offset = 0;
    for (const auto& [place, button] : Buttons()) {
        // A missing button takes no height, so the headers after it close up.
        if (!button)
            continue;
        button->BorderMax.y = offset;
        offset += MENU_HEADER_HEIGHT;
    }
}

// The body stays in view with the slider hidden, when the fact strip is at the bottom, and with the slider closed to
// its button strip at the right; it is framed for both.
InfoLayout::Edges PhoneSliderLayout::Covered(float barHeight, float factHeight, bool /*gallery*/) const {
    return {.left = _parts.menuPanel->DesignSize.x,
            .right = CalcSlideButtonViewWidthWhenClosed(),
            .bottom = factHeight,
            .top = barHeight};
}

void PhoneSliderLayout::PlaceFacts(Control& facts, const Control& /*navigationBar*/, float progress) const {
    // At the bottom edge, right of the side menu, while the slider is hidden; below the screen while it is out.
    facts.BorderMin.x = _parts.menuPanel->DesignSize.x;
    // With a strip 60 high and progress 1 the border is 0 for a hidden slider, -30 halfway and -60
    // once the slider is out. At progress 0 it is -60 whatever the slider does.
    facts.BorderMin.y = ((1 - _sliderProgress) * progress - 1) * facts.DesignSize.y;
}

void PhoneSliderLayout::Choose(const std::string& name, std::string_view previous, Control* page) {
    if (name == "MenuObject") {
        // A slider already hidden is left alone. Without a previous entry it is hidden at once
        // instead of sliding out.
        if (_sliderState != SliderState::HIDDEN)
            HideSlider(!previous.empty());
        return;
    }
    // The view is only recorded here. OpenSlider and the middle of CloseAndOpenSlider switch it
    // on; CloseSlider doesn't, so after it the new view waits for the next opening. A slider
    // caught in mid-movement takes the last branch below.
    _activeSliderView = name == "MenuGallery" ? _parts.galleryVList.Get() : page;
    // The body's cut-away and its atlas labels stay in view, with the page at the edge.
    if (name == "MenuInterior" || name == "MenuAtlas")
        CloseSlider(true);
    else if (_sliderState == SliderState::CLOSED || _sliderState == SliderState::HIDDEN)
        OpenSlider(true);
    else
        CloseAndOpenSlider();
}

// Raising the button's own event sends a repeated choice down the same path as a tap, so it
// toggles between open and closed.
void PhoneSliderLayout::ChooseAgain() {
    _parts.slideButton->OnButtonClick.Raise(*_parts.slideButton);
}

// Movements count as showing pages, even those towards the hidden or closed position.
bool PhoneSliderLayout::ShowsPages() const {
    return _sliderState != SliderState::CLOSED && _sliderState != SliderState::HIDDEN;
}

// The inset is divided by the pixel scale to match the design width: a base of 40 and an inset of
// 88 at scale 2 give 84.
float PhoneSliderLayout::CalcSlideButtonViewWidthWhenClosed() const {
    return _baseSlideButtonViewWidth +
           SafeZones::GetInterfaceSafeZoneInsets().right / _parts.mainViewSafeZoneControl->PixelScale();
}

void PhoneSliderLayout::UpdateSliderActiveView() const {
    for (SceneObject* child : _parts.mainViewSafeZoneControl->Object().Children()) {
        if (child->Name() == "border" || child->GetComponent<ClippingPanel>())
            continue;
        // The first test matters when no view is chosen: a child without a Control would otherwise
        // equal the null view and be switched on.
        child->SetActive(Control::Of(child) && Control::Of(child) == _activeSliderView.Get());
    }
}

void PhoneSliderLayout::TurnSlideButton(float degrees) const {
    if (auto* arrow = _parts.slideButton->GetChild<Control>("arrow"))
        arrow->Object().SetLocalEulerAngles({0, 0, degrees});
}

// Acts only at rest in CLOSED or OPENED; a click during a movement, or with the slider hidden,
// changes nothing.
void PhoneSliderLayout::OnSlideButton() {
    Engine::Log::Info("Slide button clicked");
    if (_sliderState == SliderState::CLOSED) {
        Engine::Log::Info("Is closed");
        OpenSlider(true);
    } else if (_sliderState == SliderState::OPENED) {
        Engine::Log::Info("Is opened");
        CloseSlider(true);
    }
}

// Beginning at the present border lets a new movement interrupt another without a jump. Its
// callback replaces the earlier one, so the interrupted movement can no longer set its resting
// state. The callback is in place before the animation starts.
void PhoneSliderLayout::MoveSlider(SliderState during, float target, bool animated, std::function<void()> finish) {
    _switchAnimation.OnFinish = std::move(finish);
    _sliderState = during;
    _sliderPosBegin = _parts.sliderPanel->BorderMax.x;
    _sliderPosEnd = target;
    _switchAnimation.StartAnimation(1, 0, MathLib::Curve::Linear, animated ? ANIMATION_DURATION : 0);
}

void PhoneSliderLayout::HideSlider(bool animated) {
    TurnSlideButton(0);
    // Any state but OPENED, a movement included, is treated as coming from closed.
    MoveSlider(_sliderState == SliderState::OPENED ? SliderState::OPEN2HIDE : SliderState::CLOSE2HIDE,
               -_parts.sliderPanel->DesignSize.x, animated, [this] { _sliderState = SliderState::HIDDEN; });
}

void PhoneSliderLayout::OpenSlider(bool animated) {
    // The content is switched before the slider moves, so that the right view is there as it comes
    // in.
    UpdateSliderActiveView();
    MoveSlider(_sliderState == SliderState::CLOSED ? SliderState::CLOSE2OPEN : SliderState::HIDE2OPEN, 0, animated,
               [this] {
                   _sliderState = SliderState::OPENED;
                   TurnSlideButton(180);
               });
}

void PhoneSliderLayout::CloseSlider(bool animated) {
    TurnSlideButton(0);
    // A closed slider keeps its state, so closing it again leaves the slider progress untouched.
    // Anything neither closed nor open is treated as coming from hidden, which raises that
    // progress with the animation.
    const SliderState during = _sliderState == SliderState::CLOSED   ? SliderState::CLOSED
                               : _sliderState == SliderState::OPENED ? SliderState::OPEN2CLOSE
                                                                     : SliderState::HIDE2CLOSE;
    MoveSlider(during, CalcSlideButtonViewWidthWhenClosed() - _parts.sliderPanel->DesignSize.x, animated,
               [this] { _sliderState = SliderState::CLOSED; });
}

// Chains two movements: the callback of the closing one switches the view while only the strip
// shows, then starts the opening one with its own callback.
void PhoneSliderLayout::CloseAndOpenSlider() {
    TurnSlideButton(0);
    MoveSlider(SliderState::OPEN2CLOSE, CalcSlideButtonViewWidthWhenClosed() - _parts.sliderPanel->DesignSize.x, true,
               [this] {
                   UpdateSliderActiveView();
                   MoveSlider(SliderState::CLOSE2OPEN, 0, true, [this] {
                       _sliderState = SliderState::OPENED;
                       TurnSlideButton(180);
                   });
               });
}

} // namespace Orvane::Skyloom
