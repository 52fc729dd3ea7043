/// What stands behind a menu: the named values that its rows show and change, and the named actions they trigger.
/// An unknown name is a fault of the menu file, and throws.
#pragma once

#include "engine/base/event.h"
#include "ui/controls/float_range.h"

#include <optional>
#include <string>

namespace Orvane::Interface::Menu {

class IMenuController {
public:
    /// Makes the lists scroll to their top and measure their rows again.
    Engine::Event<> OrientationChanged;

    virtual bool IsItemEnabled(std::string_view /*name*/) const { return true; }
    /// Also asked about the headers of sections.
    virtual bool IsItemVisible(std::string_view /*name*/) const { return true; }
    /// Without an answer, every row but the last of its section has one.
    virtual std::optional<bool> ItemHasSeparator(std::string_view /*name*/) const { return std::nullopt; }

    virtual void PlayClick() = 0;
    virtual void PerformAction(std::string_view name, const std::string& parameter) = 0;
    /// Whether the row may go on, as when a web page wants to load an address.
    virtual bool PerformResultAction(std::string_view /*name*/, const std::string& /*parameter*/) { return true; }

    virtual bool GetBoolean(std::string_view name) const = 0;
    virtual void SetBoolean(std::string_view name, bool value) = 0;
    virtual std::string GetString(std::string_view name) const = 0;
    virtual void SetString(std::string_view name, const std::string& value) = 0;
    virtual float GetFloat(std::string_view name) const = 0;
    virtual void SetFloat(std::string_view name, float value) = 0;
    virtual FloatRange GetFloatRange(std::string_view /*name*/) const { return {}; }
    virtual void SetFloatRange(std::string_view /*name*/, FloatRange /*value*/) {}

    /// In points.
    virtual float DefaultItemHeight() const { return 56; }
    virtual float DefaultSectionHeaderHeight() const { return 28; }
    virtual bool UseDefaultRootTitleBar() const { return true; }

protected:
    ~IMenuController() = default;
};

} // namespace Orvane::Interface::Menu
