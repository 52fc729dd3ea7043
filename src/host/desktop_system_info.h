/// The machine's facts, from the kernel, the environment and the current GL context.
#pragma once

#include "engine/host/system_info.h"

#include <string_view>

namespace Desktop {

/// "de_AT.UTF-8@euro" is "de_AT"; "C", "POSIX" and whatever is no locale name are "en_US".
std::string LocaleFromPosixName(std::string_view name);

class DesktopSystemInfo final : public Engine::SystemInfo {
public:
    DesktopSystemInfo();

    const Engine::SystemFacts& Facts() const override { return _facts; }
    std::string Locale() const override;
    bool Is24HourFormat() const override { return _is24HourFormat; }
    Engine::NetworkReachability Reachability() const override;

private:
    Engine::SystemFacts _facts;
    bool _is24HourFormat;
};

} // namespace Desktop
