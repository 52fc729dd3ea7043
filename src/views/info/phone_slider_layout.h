/// The phone's arrangement of the info panel: a side menu of icons at the left, and a slider that brings one content
/// view in from the right (a page, the thumbnail grid or the atlas) with a slide button on its edge. The fact strip
/// lies along the bottom while the slider is hidden.
///
/// The slider's position is its right border: 0 when open, cw - w when closed to its button strip (w its width, cw
/// the strip's width with the right safe-area inset), -w when hidden. It rests in three states; the other six are
/// the movements between them, each of which starts from wherever the slider is.
#pragma once

#include "mathlib/numeric/easing/animated_entity.h"
#include "views/info/info_layout.h"

namespace Orvane::Interface {
class Button;
} // namespace Orvane::Interface

namespace Orvane::Skyloom {

class GalleryVList;

enum class SliderState { OPENED, CLOSED, HIDDEN, OPEN2HIDE, OPEN2CLOSE, CLOSE2HIDE, HIDE2OPEN, CLOSE2OPEN, HIDE2CLOSE };

class PhoneSliderLayout final : public InfoLayout {
public:
    /// Points by which the slider overlaps the side menu.
    static constexpr float SLIDER_PANEL_OVERLAP = 2;

    /// This layout's parts of the panel's template.
    struct Parts {
        Handle<Control> menuPanel, menuPanelSafeZoneControl;
        Handle<Control> sliderPanel, slideButtonView, mainView, mainViewSafeZoneControl;
        Handle<Interface::Button> slideButton;
        Handle<GalleryVList> galleryVList;
    };
    explicit PhoneSliderLayout(const Parts& parts) : _parts(parts) {}

    SliderState State() const { return _sliderState; }
    /// Brings in the content view chosen last.
    void OpenSlider(bool animated);
    void CloseSlider(bool animated);
    void HideSlider(bool animated);
    /// Closes the slider to its strip, switches its content and opens it again; always animated.
    void CloseAndOpenSlider();

    Control& MenuContainer() const override;
    Control& ContentContainer() const override;
    GalleryList* Thumbnails() const override;
    bool ListsFacts() const override { return true; }
    bool TitleNamesItem() const override { return true; }

    void Init() override;
    void AdoptAtlas(Control& atlas) override;
    void Reset() override;
    void Layout(Engine::Vector2 size, float progress, std::string_view selected) override;
    void LayOutMenu(std::string_view selected) override;
    Edges Covered(float barHeight, float factHeight, bool gallery) const override;
    void PlaceFacts(Control& facts, const Control& navigationBar, float progress) const override;
    void Choose(const std::string& name, std::string_view previous, Control* page) override;
    void ChooseAgain() override;
    bool ShowsPages() const override;
    bool ShowGallery(bool any) override { return any; }

private:
    void SliderLayout(float progress);
    float CalcSlideButtonViewWidthWhenClosed() const;
    /// Where the slider comes to rest at the end of `state`.
    float SliderRestPosition(SliderState state) const;
    void UpdateSliderActiveView() const;
    void OnSlideButton();
    /// Starts a movement of the slider from where it is.
    void MoveSlider(SliderState during, float target, bool animated, std::function<void()> finish);
    void TurnSlideButton(float degrees) const;

    const Parts _parts;
    /// The content view that the slider shows.
    Handle<Control> _activeSliderView;
    /// The design width of the slide-button strip and the main view's left border, taken at creation.
    float _baseSlideButtonViewWidth = 0, _baseMainViewBorderMinX = 0;
    float _sliderPosBegin = 0, _sliderPosEnd = 0;
    /// 0 while the slider is hidden, 1 while it is open or closed.
    float _sliderProgress = 0;
    /// Every movement runs it from 0 to 1.
    MathLib::AnimatedFloat _switchAnimation;
    /// The panel's size at the last layout, in points.
    Engine::Vector2 _infoSize;
    SliderState _sliderState = SliderState::HIDDEN;
};

} // namespace Orvane::Skyloom
