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
    if (const Engine::Vector2 now = GetSize(true); now != infoSize) {
        infoSize = now;
        if (IsPhone()) {
            const Insets insets = SafeZones::GetInterfaceSafeZoneInsets();
            menuPanel->DesignSize.x =
                menuPanelSafeZoneControl->DesignSize.x + insets.left / menuPanelSafeZoneControl->PixelScale();
            sliderPanel->DesignSize.x = infoSize.x - menuPanel->DesignSize.x + sliderPanelOverlap;
            // A turn of the screen puts the slider at once where it is going.
            sliderPosBegin = sliderPosEnd = SliderRestPosition(sliderState);
        }
    }
    const float p = _appearanceProgress;
    navigationBar->BorderMax.y = (p - 1) * navigationBar->DesignSize.y;
    if (IsPhone()) {
        menuPanel->BorderMin.x = (p - 1) * menuPanel->DesignSize.x;
    } else {
        accordionView->BorderMin.x = (p - 1) * accordionView->DesignSize.x;
        galleryScroller->BorderMin.y = (p - 1) * galleryScroller->DesignSize.y;
        accordionView->BorderMin.y =
            galleryScroller->Object().ActiveSelf() ? galleryScroller->BorderMin.y + galleryScroller->DesignSize.y : 0;
    }
    if (switchAnimation.Processing())
        switchAnimation.Update(Engine::Time::DeltaTime());
    if (IsPhone())
        SliderLayout();
    MenuLayout();
    ShortFactsLayout();
}

float InfoView::SliderRestPosition(SliderState state) const {
    const float width = sliderPanel->DesignSize.x;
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
    const float a = switchAnimation.Current(), b = 1 - a;
    const float p = _appearanceProgress;
    sliderPanel->BorderMax.x = std::min(b * sliderPosBegin + a * sliderPosEnd, (p - 1) * sliderPanel->DesignSize.x);

    const float c = sliderPosEnd < 0 ? a : b;
    const float inset = mainViewSafeZoneControl->BorderMax.x;
    slideButtonView->DesignSize.x = baseSlideButtonViewWidth + c * inset;
    mainView->BorderMin.x = baseMainViewBorderMinX + c * inset;

    switch (sliderState) {
    case SliderState::OPENED:
    case SliderState::HIDE2OPEN:
    case SliderState::HIDE2CLOSE: sliderProgress = a; break;
    case SliderState::HIDDEN:
    case SliderState::OPEN2HIDE:
    case SliderState::CLOSE2HIDE: sliderProgress = 1 - a; break;
    default: break;
    }
}

void InfoView::MenuLayout() {
    const float height = accordionView->GetSize(true).y;
    const int free = int(std::max(height - MENU_HEADER_HEIGHT * float(menuDict.size()), 0.0f));
    const int selected = int(switchAnimation.Current() * float(free));
    const int unselected = free - selected;
    float offset = 0;
    for (const auto& [place, button] : menuDict) {
        if (!button)
            continue;
        button->BorderMax.y = offset;
        offset += MENU_HEADER_HEIGHT;
        if (IsPhone())
            continue;
        const std::string& name = button->Object().Name();
        if (name == selectedItem && controlSelected) {
            controlSelected->BorderMax.y = offset;
            controlSelected->DesignSize.y = float(selected);
            offset += float(selected);
        } else if (name == prevItem && controlUnselected) {
            controlUnselected->BorderMax.y = offset;
            controlUnselected->DesignSize.y = float(unselected);
            offset += float(unselected);
        }
    }
}

void InfoView::ShortFactsLayout() {
    factViewSafeZoneControl->DesignSize.y =
        Engine::Screen::Width() > Engine::Screen::Height() ? FACT_HEIGHT_LANDSCAPE : FACT_HEIGHT_PORTRAIT;
    factView->DesignSize.y = factViewSafeZoneControl->DesignSize.y + factViewSafeZoneControl->BorderMin.y;
    const float p = _appearanceProgress;
    if (IsPhone()) {
        factView->BorderMin.x = menuPanel->DesignSize.x;
        factView->BorderMin.y = ((1 - sliderProgress) * p - 1) * factView->DesignSize.y;
    } else {
        const float bar = navigationBar->GetSize(true).y;
        factView->Anchor = {BOTH_SIDE, MAX_SIDE};
        factView->BorderMin.x = TABLET_FACT_LEFT;
        factView->BorderMax.x = TABLET_FACT_RIGHT;
        factView->BorderMax.y = (p - 1) * (factView->DesignSize.y + bar) + bar;
    }
}

float InfoView::CalcSlideButtonViewWidthWhenClosed() const {
    return baseSlideButtonViewWidth +
           SafeZones::GetInterfaceSafeZoneInsets().right / mainViewSafeZoneControl->PixelScale();
}

void InfoView::UpdateSliderActiveView() const {
    for (SceneObject* child : mainViewSafeZoneControl->Object().Children()) {
        if (child->Name() == "border" || child->GetComponent<ClippingPanel>())
            continue;
        child->SetActive(Control::Of(child) && Control::Of(child) == activeSliderView.Get());
    }
}

void InfoView::TurnSlideButton(float degrees) const {
    if (auto* arrow = slideButton->GetChild<Control>("arrow"))
        arrow->Object().SetLocalEulerAngles({0, 0, degrees});
}

void InfoView::OnSlideButton() {
    Engine::Log::Info("Slide button clicked");
    if (sliderState == SliderState::CLOSED) {
        Engine::Log::Info("Is closed");
        OpenSlider(true);
    } else if (sliderState == SliderState::OPENED) {
        Engine::Log::Info("Is opened");
        CloseSlider(true);
    }
}

void InfoView::MoveSlider(SliderState during, float target, bool animated, std::function<void()> finish) {
    switchAnimation.OnFinish = std::move(finish);
    sliderState = during;
    sliderPosBegin = sliderPanel->BorderMax.x;
    sliderPosEnd = target;
    switchAnimation.StartAnimation(1, 0, MathLib::Curve::Linear, animated ? animationDuration : 0);
}

void InfoView::HideSlider(bool animated) {
    TurnSlideButton(0);
    MoveSlider(sliderState == SliderState::OPENED ? SliderState::OPEN2HIDE : SliderState::CLOSE2HIDE,
               -sliderPanel->DesignSize.x, animated, [this] { sliderState = SliderState::HIDDEN; });
}

void InfoView::OpenSlider(bool animated) {
    UpdateSliderActiveView();
    MoveSlider(sliderState == SliderState::CLOSED ? SliderState::CLOSE2OPEN : SliderState::HIDE2OPEN, 0, animated,
               [this] {
                   sliderState = SliderState::OPENED;
                   TurnSlideButton(180);
               });
}

void InfoView::CloseSlider(bool animated) {
    TurnSlideButton(0);
    const SliderState during = sliderState == SliderState::CLOSED   ? SliderState::CLOSED
                               : sliderState == SliderState::OPENED ? SliderState::OPEN2CLOSE
                                                                    : SliderState::HIDE2CLOSE;
    MoveSlider(during, CalcSlideButtonViewWidthWhenClosed() - sliderPanel->DesignSize.x, animated,
               [this] { sliderState = SliderState::CLOSED; });
}

void InfoView::CloseAndOpenSlider() {
    TurnSlideButton(0);
    MoveSlider(SliderState::OPEN2CLOSE, CalcSlideButtonViewWidthWhenClosed() - sliderPanel->DesignSize.x, true, [this] {
        UpdateSliderActiveView();
        MoveSlider(SliderState::CLOSE2OPEN, 0, true, [this] {
            sliderState = SliderState::OPENED;
            TurnSlideButton(180);
        });
    });
}

} // namespace Orvane::Skyloom
