/*
 * Gathers facts about the machine once, at construction, from the kernel, SDL, ICU and the current
 * GL context. Locale and Reachability are worked out anew at each call. Whatever cannot be found
 * has a fallback, so no query here reports an error.
 */
#include "host/desktop_system_info.h"

#include <SDL.h>
#include <SDL_opengles2.h>
#include <algorithm>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unicode/udatpg.h>

namespace Desktop {
namespace {

/// The level whose behaviour the desktop's platform services follow.
constexpr int ANDROID_API_LEVEL = 28;

// The order is that of POSIX: LC_ALL overrides the category, and LANG comes last. An empty
// variable counts as unset, and with none set the result is "en_US".
std::string LocaleOfCategory(const char* category) {
    for (const char* variable : {"LC_ALL", category, "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return LocaleFromPosixName(value);
    return LocaleFromPosixName("C");
}

/// Asks ICU, since the C library knows only the locales that were generated on this machine.
bool Uses24Hours(const std::string& locale) {
    // ICU's calls do nothing once `status` holds a failure, so one check at the end suffices; a
    // failure means 24 hours.
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUDateTimePatternGeneratorPointer patterns(udatpg_open(locale.c_str(), &status));
    const UDateFormatHourCycle cycle = udatpg_getDefaultHourCycle(patterns.getAlias(), &status);
    return U_FAILURE(status) || cycle == UDAT_HOUR_CYCLE_23 || cycle == UDAT_HOUR_CYCLE_24;
}

/// The rest of the first line that starts with `key`, in a file that reports no size.
std::string ReadField(const char* file, std::string_view key, const char* fallback) {
    std::ifstream stream(file);
    // From "model name : X" this returns "X". An empty key takes the first line that has more than
    // blanks and colons.
    for (std::string line; std::getline(stream, line);)
        if (const auto start = line.find_first_not_of(" \t:", key.size()); line.starts_with(key) && start != line.npos)
            return line.substr(start);
    return fallback;
}

std::string GlVersion() {
    // Without a current context there is nothing to ask, so the window must exist before this
    // runs.
    if (!SDL_GL_GetCurrentContext())
        return {};
    const auto getString = reinterpret_cast<const char* (*)(GLenum)>(SDL_GL_GetProcAddress("glGetString"));
    const char* version = getString ? getString(GL_VERSION) : nullptr;
    return version ? version : "";
}

} // namespace

std::string LocaleFromPosixName(std::string_view name) {
    // "de_DE.UTF-8" becomes "de_DE", while "C.UTF-8" becomes "C", which is too short and ends as
    // "en_US".
    name = name.substr(0, name.find_first_of(".@"));
    const bool wellFormed = std::ranges::all_of(name, [](char c) { return SDL_isalnum(c) || c == '_'; });
    return wellFormed && name.size() >= 2 && name != "POSIX" ? std::string(name) : "en_US";
}

DesktopSystemInfo::DesktopSystemInfo() : _is24HourFormat(Uses24Hours(LocaleOfCategory("LC_TIME"))) {
    utsname kernel{};
    uname(&kernel);
    _facts.androidApiLevel = ANDROID_API_LEVEL;
    _facts.operatingSystem = std::string(kernel.sysname) + " " + kernel.release;
    _facts.model = ReadField("/sys/class/dmi/id/product_name", "", "Desktop");
    _facts.processorType = ReadField("/proc/cpuinfo", "model name", kernel.machine);
    _facts.processorCount = SDL_GetCPUCount();
    _facts.systemMemorySize = SDL_GetSystemRAM();
    _facts.graphicsApiVersion = GlVersion();
}

std::string DesktopSystemInfo::Locale() const {
    return LocaleOfCategory("LC_MESSAGES");
}

Engine::NetworkReachability DesktopSystemInfo::Reachability() const {
    ifaddrs* interfaces = nullptr;
    bool connected = false;
    if (getifaddrs(&interfaces) == 0) {
        for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next)
            connected |= (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
        freeifaddrs(interfaces);
    }
    return connected ? Engine::NetworkReachability::ViaLocalAreaNetwork : Engine::NetworkReachability::NotReachable;
}

} // namespace Desktop
