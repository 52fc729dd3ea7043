/*
 * Connects sliders in the settings templates to the controller's number or range of the same name.
 * Update copies the controller's value into the slider, and the slider's callbacks write changes
 * back and report the end of a drag as actions. A template without a slider still gives a row,
 * which then does nothing.
 */
#include "interface/menu/items/slider_items.h"

#include "interface/menu/menu_builder.h"

namespace Orvane::Interface::Menu {

void SliderMenuItem::Update() {
    if (_slider)
        _slider->Progress = Controller().GetFloat(Name());
}

Control& SliderMenuItem::Build() {
    Control& row = MenuBuilder::Create("Settings/" + Name() + "Item", List());
    _slider = row.Object().GetComponentInChildren<Slider>();
    if (!_slider)
        return row;
    // Each change is stored, even in mid-drag, but the action waits for a change that comes with
    // `moving` false. The value is set first so that the action's handler can already read it.
    _slider->OnChanged.Replace(*this, [this](Slider&, double progress, bool moving) {
        Controller().SetFloat(Name(), float(progress));
        if (!moving)
            Controller().PerformAction("SliderStopped", Name());
    });
    _slider->OnSlideEnd.Replace(*this, [this](Slider&) { Controller().PerformAction("SliderEnded", Name()); });
    return row;
}

void RangeSliderMenuItem::Update() {
    if (_slider)
        _slider->Progress = Controller().GetFloatRange(Name());
}

Control& RangeSliderMenuItem::Build() {
    Control& row = MenuBuilder::Create("Settings/" + Name() + "Item", List());
    // Read before the early return, so that Height has the template's value even when there is no
    // slider.
    _prefabHeight = row.DesignSize.y;
    _slider = row.Object().GetComponentInChildren<RangeSlider>();
    if (!_slider)
        return row;
    _slider->OnChanged.Connect(*this, [this](RangeSlider&, FloatRange range, bool moving) {
        Controller().SetFloatRange(Name(), range);
        if (!moving)
            Controller().PerformAction("RangeSliderStopped", Name());
    });
    _slider->OnSlideEnd.Replace(*this,
                                [this](RangeSlider&) { Controller().PerformAction("RangeSliderEnded", Name()); });
    return row;
}

} // namespace Orvane::Interface::Menu
