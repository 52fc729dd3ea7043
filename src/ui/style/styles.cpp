/*
 * Turns a JSON text into tables of colours and font sizes and answers look-ups from the mode
 * chosen by tag. Loading fills two palettes first and then resolves the entries of the modes
 * against them, so a look-up reads the tables of the current mode and not the palettes. The
 * packaged sheet belongs to a service of the application and is read at its first use. Until a
 * mode is current, ColorByKey and FontSizeByKey give their fallbacks without a word; after that
 * they log a key they can't resolve.
 */
#include "ui/style/styles.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/resources/resources.h"
#include "engine/runtime/application.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace Orvane::Interface {
namespace {

using namespace Engine;
using nlohmann::json;

constexpr Color FALLBACK_COLOR = Color::FromBytes(255, 235, 4);
constexpr int FALLBACK_FONT_SIZE = 100;

/// Read from the package when first asked for, as a test may write it after its run has started.
struct PackagedStyles {
    // The optional is filled before the load, so a sheet that fails to load isn't tried again;
    // later calls get the same object.
    Styles& Get() {
        if (!styles) {
            styles.emplace();
            styles->Load("styles.json");
            styles->SetCurrentModeTag("normal");
        }
        return *styles;
    }

    std::optional<Styles> styles;
};

// Numbers are rounded and strings parsed. Of the other primitives true gives 1, while false and
// null give 0. Arrays, objects and strings that don't parse give none.
std::optional<int> ToFontSize(const json& value) {
    if (value.is_number())
        return Mathf::RoundToInt(value.get<double>());
    if (value.is_string())
        return Strings::Parse<int>(value.get_ref<const std::string&>());
    if (value.is_primitive())
        return int(value.is_boolean() && value.get<bool>());
    return std::nullopt;
}

// The result points into `sheet` and is good only as long as that lives. A section that isn't an
// object counts as missing.
const json* Section(const json& sheet, const char* name, std::string_view description) {
    if (const auto found = sheet.find(name); found != sheet.end() && found->is_object())
        return &*found;
    Log::Error("Styles Error: can't load {}", description);
    return nullptr;
}

} // namespace

Styles& Styles::Instance() {
    return Application::Service<PackagedStyles>().Get();
}

void Styles::Load(std::string_view fileName) {
    // A missing asset becomes an empty text, which LoadFromText logs.
    LoadFromText(StreamingAssets::LoadText(fileName).value_or(""));
}

void Styles::LoadFromText(std::string_view text) {
    if (text.empty())
        return Log::Error("Styles Error: can't load");
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object
    // either.
    const json sheet = json::parse(text, nullptr, false);
    if (!sheet.is_object())
        return Log::Error("Styles Error: can't parse");
    // The palettes have to come before the modes, because UpdateMode looks tags up in them and
    // copies the values. The first missing section stops the rest.
    if (LoadColorTags(sheet) && LoadFontSizeTags(sheet) && LoadModes(sheet))
        _isLoaded = true;
}

bool Styles::LoadColorTags(const json& sheet) {
    const json* section = Section(sheet, "colors", "color tags");
    if (!section)
        return false;
    _colorTags.clear();
    for (const auto& [tag, value] : section->items()) {
        if (const auto color = ColorFromList(value))
            _colorTags[tag] = *color;
        else
            Log::Error("Styles Error: tag {} isn't color", tag);
    }
    return true;
}

bool Styles::LoadFontSizeTags(const json& sheet) {
    const json* section = Section(sheet, "fontSizes", "fontSize tags");
    if (!section)
        return false;
    _fontSizeTags.clear();
    // A value that gives no size is left out without a log, unlike a bad colour.
    for (const auto& [tag, value] : section->items())
        if (const auto size = ToFontSize(value))
            _fontSizeTags[tag] = *size;
    return true;
}

bool Styles::LoadModes(const json& sheet) {
    const json* section = Section(sheet, "modes", "modes");
    if (!section)
        return false;
    _modes.clear();
    for (const auto& [tag, entries] : section->items()) {
        if (!entries.is_object())
            continue;
        Mode& mode = _modes[tag];
        for (const auto& [key, value] : entries.items())
            UpdateMode(key, value, mode);
    }
    return true;
}

// The order of the tests decides what a value is. The string "16" is a size before it can be a
// tag, and a tag found in both palettes is taken as a font size.
void Styles::UpdateMode(const std::string& key, const json& value, Mode& mode) const {
    if (const auto color = ColorFromList(value))
        mode.colors[key] = *color;
    else if (const auto size = ToFontSize(value))
        mode.fontSize[key] = *size;
    else if (!value.is_string())
        Log::Error("Styles Error: color tag {} isn't tag or color", key);
    else if (const auto& tag = value.get_ref<const std::string&>(); _fontSizeTags.contains(tag))
        mode.fontSize[key] = _fontSizeTags.at(tag);
    else if (_colorTags.contains(tag))
        mode.colors[key] = _colorTags.at(tag);
    else
        Log::Error("Styles Error: there isn't tag {}", tag);
}

std::optional<Color> Styles::ColorFromList(const json& value) {
    constexpr std::size_t CHANNELS = 4;
    // The length is tested first, so that the range of four stays within the array. For example,
    // [255, 51, 0, 300] gives (1, 0.2, 0, 1), and a fifth element is ignored.
    if (!value.is_array() || value.size() < CHANNELS ||
        !std::all_of(value.begin(), value.begin() + CHANNELS, [](const json& channel) { return channel.is_number(); }))
        return std::nullopt;
    const auto channel = [&](std::size_t i) { return Mathf::Clamp01(value[i].get<float>() / 255); };
    return Color{channel(0), channel(1), channel(2), channel(3)};
}

void Styles::SetCurrentModeTag(std::string_view tag) {
    if (tag == _currentModeTag)
        return;
    // An unknown tag leaves the current mode in place.
    if (!_isLoaded || !_modes.contains(tag))
        return Log::Error("Styles Error: mode {} not loaded", tag);
    // Set before the event, so that listeners already read the new mode.
    _currentModeTag = tag;
    OnModeChanged.Raise();
}

// Searched for at each call, so no pointer is kept across a reload; null too when a reloaded sheet
// lacks the current tag.
const Styles::Mode* Styles::CurrentMode() const {
    const auto found = _modes.find(_currentModeTag);
    return _isLoaded && found != _modes.end() ? &found->second : nullptr;
}

std::optional<Color> Styles::FindColor(std::string_view key) const {
    if (const Mode* mode = CurrentMode())
        if (const auto found = mode->colors.find(key); found != mode->colors.end())
            return found->second;
    return std::nullopt;
}

Color Styles::ColorByKey(std::string_view key, std::string_view defaultKey) const {
    for (const std::string_view candidate : {key, defaultKey})
        if (const auto color = FindColor(candidate))
            return *color;
    // Reached when neither key is found; the log names only the first.
    if (CurrentMode())
        Log::Error("Styles Error: color tag {} not exist", key);
    return FALLBACK_COLOR;
}

int Styles::FontSizeByKey(std::string_view key) const {
    if (const Mode* mode = CurrentMode()) {
        if (const auto found = mode->fontSize.find(key); found != mode->fontSize.end())
            return found->second;
        Log::Error("Styles Error: font tag {} not exist", key);
    }
    return FALLBACK_FONT_SIZE;
}

void MakeStylesParts() {
    Engine::Application::Make<PackagedStyles>();
}

} // namespace Orvane::Interface
