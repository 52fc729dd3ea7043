/// Makes the menu's controls from the interface's templates.
#pragma once

#include "core/utils/scene_utils.h"
#include "ui/control.h"

namespace Orvane::Interface::Menu::MenuBuilder {

/// Throws for a template that does not exist. A control that is not enabled takes no input.
template <class T = Control>
T& CreateWithFullPath(const std::string& path, const Control* parent = nullptr, bool isEnabled = true) {
    T& control = Utils::CreateComponent<T>(path, parent ? &parent->Object() : nullptr);
    if (!isEnabled)
        control.SetMouseControl(false);
    return control;
}

/// `path` follows "Prefabs/Interface/"; a control that is not enabled comes from its "…Disabled" twin.
template <class T = Control>
T& Create(const std::string& path, const Control* parent = nullptr, bool isEnabled = true) {
    return CreateWithFullPath<T>("Prefabs/Interface/" + path + (isEnabled ? "" : "Disabled"), parent, isEnabled);
}

} // namespace Orvane::Interface::Menu::MenuBuilder
