/// The style sheet: colours and font sizes by key, in modes that replace each other as a whole. Controls name keys,
/// and whoever owns them restyles them (ui_utils.h). Failures are logged and answered with yellow, or size 100.
#pragma once

#include "engine/base/color.h"
#include "engine/base/event.h"

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Orvane::Interface {

class Styles {
public:
    /// "styles.json" in the mode "normal".
    static Styles& Instance();

    /// A streaming asset.
    void Load(std::string_view fileName);
    void LoadFromText(std::string_view text);
    bool IsLoaded() const { return _isLoaded; }

    /// Empty until a mode is selected.
    const std::string& CurrentModeTag() const { return _currentModeTag; }
    void SetCurrentModeTag(std::string_view tag);
    Engine::Event<> OnModeChanged;

    Engine::Color ColorByKey(std::string_view key) const { return ColorByKey(key, key); }
    Engine::Color ColorByKey(std::string_view key, std::string_view defaultKey) const;
    /// Never logs.
    std::optional<Engine::Color> FindColor(std::string_view key) const;
    /// In points.
    int FontSizeByKey(std::string_view key) const;

    /// From red, green, blue and alpha in 0..255; none for anything else.
    static std::optional<Engine::Color> ColorFromList(const nlohmann::json& value);

private:
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    struct Mode {
        Table<Engine::Color> colors;
        Table<int> fontSize;
    };

    bool LoadColorTags(const nlohmann::json& sheet);
    bool LoadFontSizeTags(const nlohmann::json& sheet);
    bool LoadModes(const nlohmann::json& sheet);
    void UpdateMode(const std::string& key, const nlohmann::json& value, Mode& mode) const;
    const Mode* CurrentMode() const;

    /// The palettes, which only the modes refer to.
    Table<Engine::Color> _colorTags;
    Table<int> _fontSizeTags;
    Table<Mode> _modes;
    std::string _currentModeTag;
    bool _isLoaded = false;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeStylesParts();

} // namespace Orvane::Interface
