/*
 * Keeps one check box on among those filed under their objects' names. Hook files a box and routes
 * its tap through SelectElement before the event is raised, so handlers already see the new
 * selection. The selection is held as a name, so it can be set before its tab is added.
 */
#include "ui/controls/tab_control.h"

namespace Orvane::Interface {

void TabControl::OnCreate() {
    for (const SceneObject* child : Object().Children())
        if (auto* element = child->GetComponent<CheckBox>())
            Hook(*element);
}

void TabControl::Start() {
    if (!Selected.empty())
        SelectElement(Selected);
}

void TabControl::Hook(CheckBox& element) {
    element.OnButtonDown.Replace(*this, [this, &element](Button&) { OnElementDown.Raise(*this, element); });
    element.OnButtonClick.Replace(*this, [this, &element](Button&) {
        SelectElement(&element);
        OnElementSelected.Raise(*this, element);
    });
    // A second box of the same name takes the first one's entry, and SelectElement no longer
    // reaches the first.
    _elements[element.Object().Name()] = &element;
}

void TabControl::AddElement(CheckBox* element, bool addToHierarchy) {
    if (!element)
        return;
    if (addToHierarchy) {
        element->Object().SetParent(&Object(), Engine::Keep::Local);
        element->Object().SetLayerRecursively(Object().Layer());
    }
    Hook(*element);
    if (!GetSelected())
        SelectElement(element);
}

void TabControl::SelectElement(std::string_view name) {
    // Start passes Selected itself, so the text is copied into a new string before the member is
    // overwritten.
    Selected = std::string(name);
    if (!GetSelected())
        return;
    for (const auto& [tabName, element] : _elements)
        if (element)
            element->SetOn(tabName == Selected);
}

void TabControl::SelectElement(const CheckBox* element) {
    if (element)
        SelectElement(element->Object().Name());
}

CheckBox* TabControl::GetSelected() const {
    const auto found = _elements.find(Selected);
    return found == _elements.end() ? nullptr : found->second.Get();
}

} // namespace Orvane::Interface
