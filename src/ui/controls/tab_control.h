/// A bar of check boxes, known by their objects' names, of which one is on. Its direct children are its first tabs.
#pragma once

#include "ui/controls/check_box.h"

#include <map>

namespace Orvane::Interface {

class TabControl : public Control {
public:
    /// After a tap, also one on the tab that was selected already.
    Event<TabControl&, CheckBox&> OnElementSelected;
    Event<TabControl&, CheckBox&> OnElementDown;
    /// A template may preset it; it shows at the start.
    std::string Selected;

    const std::map<std::string, Handle<CheckBox>, std::less<>>& Elements() const { return _elements; }
    /// Takes over the box's press and click handlers.
    void Hook(CheckBox& element);
    /// The same, and selects it if no tab is selected. With `addToHierarchy` it also becomes a child.
    void AddElement(CheckBox* element, bool addToHierarchy = false);

    /// These raise nothing. A name that no tab has is remembered, and changes no box.
    virtual void SelectElement(std::string_view name);
    void SelectElement(const CheckBox* element);
    CheckBox* GetSelected() const;

protected:
    void OnCreate() override;
    void Start() override;

private:
    std::map<std::string, Handle<CheckBox>, std::less<>> _elements;
};

} // namespace Orvane::Interface
