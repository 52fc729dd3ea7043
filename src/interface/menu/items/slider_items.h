/// The rows that set a number or a range, from the template "Prefabs/Interface/Settings/<name>Item". When the thumb is
/// let go the controller gets the value, then the "…Stopped" action, then the "…Ended" one.
#pragma once

#include "interface/menu/items/i_menu_item.h"
#include "ui/controls/range_slider.h"
#include "ui/controls/slider.h"

namespace Orvane::Interface::Menu {

class SliderMenuItem final : public IMenuItem {
public:
    explicit SliderMenuItem(std::string name) : IMenuItem(std::move(name)) {}

    void Update() override;

private:
    Control& Build() override;

    Handle<Slider> _slider;
};

class RangeSliderMenuItem final : public IMenuItem {
public:
    RangeSliderMenuItem(std::string name, bool usePrefabHeight)
        : IMenuItem(std::move(name)), _usePrefabHeight(usePrefabHeight) {}

    void Update() override;

private:
    Control& Build() override;
    float Height() override { return _usePrefabHeight ? _prefabHeight : IMenuItem::Height(); }

    bool _usePrefabHeight;
    float _prefabHeight = 0;
    Handle<RangeSlider> _slider;
};

} // namespace Orvane::Interface::Menu
