/*
 * Supplies the viewer id from a cache for this run, then from the preferences, and only then by
 * making a new one. Whatever Id returns has passed IsGuid or come from NewGuid, so the two must
 * agree on the form.
 */
#include "online/adcore/viewer_state.h"

#include "core/state/player_prefs_ex.h"
#include "engine/base/log.h"

#include <fmt/format.h>
#include <random>

namespace Orvane::Service::Core::ViewerState {
namespace {

std::string& Kept() {
    static std::string id;
    return id;
}

std::string NewGuid() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    std::uint8_t bytes[16];
    for (std::uint8_t& value : bytes)
        value = std::uint8_t(byte(device));
    // A random GUID: version 4, variant 1.
    bytes[6] = std::uint8_t((bytes[6] & 0x0f) | 0x40);
    // Keeps the low six bits and sets the top two to 10: 0xff becomes 0xbf, so this byte's first
    // digit is 8, 9, a or b.
    bytes[8] = std::uint8_t((bytes[8] & 0x3f) | 0x80);
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, where
        // IsGuid expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

} // namespace

bool IsGuid(std::string_view text) {
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::string Id() {
    // A reference, so that the assignments below also fill the cache.
    std::string& id = Kept();
    if (!id.empty())
        return id;
    id = PlayerPrefsEx::GetString(IdKey);
    if (!id.empty() && !IsGuid(id)) {
        Engine::Log::Warning("ViewerState: the stored viewer id is not a GUID, so a new one is made");
        id.clear();
    }
    if (id.empty()) {
        id = NewGuid();
        PlayerPrefsEx::SetString(IdKey, id);
        PlayerPrefsEx::Save();
    }
    return id;
}

void Forget() {
    Kept().clear();
}

} // namespace Orvane::Service::Core::ViewerState
