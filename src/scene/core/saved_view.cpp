/*
 * Turns a view into lines of text and back. The lines carry no labels, so both directions walk the
 * fields in one fixed order, and a field added to one has to be added at the same place in the
 * other. Reading does not stop at a bad line: the reader hands out a default, raises a flag that
 * stays up, and goes on. The flag is looked at once, at the end, together with limits on the
 * values themselves.
 */
#include "scene/core/saved_view.h"

#include "engine/base/strings.h"
#include "scene/core/time_machine_manager.h"

#include <array>
#include <fmt/core.h>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// No value of a view comes near this, and sums and products of smaller ones stay finite.
constexpr double MAX_MAGNITUDE = 1e15;
// Shuts out zero and negative distances, which have no logarithm.
constexpr float MIN_DISTANCE = 1e-6f;
constexpr double MAX_JD = 1e8;

/// With an exponent of three digits: 2.4515450000E+006.
std::string Scientific(double value, int decimals) {
    // The library writes at least two digits of exponent. 2451545 with ten decimals comes out as
    // 2.4515450000E+06, whose tail from the E is four characters long, so a zero goes in after the
    // sign; E+100 has five and stays.
    std::string text = fmt::format("{:.{}E}", value, decimals);
    if (const auto mark = text.find('E'); mark != text.npos && text.size() - mark < 5)
        text.insert(mark + 2, "0");
    return text;
}

std::string Tuple(std::initializer_list<float> values, int decimals) {
    std::string text;
    for (const float value : values)
        text += (text.empty() ? "(" : ", ") + Scientific(value, decimals);
    return text + ")";
}

std::string Flag(bool value) {
    return value ? "True" : "False";
}

/// Hands out the lines in turn, and remembers whether any was not what was asked for.
class LineReader {
public:
    // The lines are views into `text`, which has to outlive the reader.
    explicit LineReader(std::string_view text) : _lines(Strings::Lines(text)) {}

    bool Failed() const { return _failed; }
    /// Empty past the end.
    std::string_view Text() { return _next < _lines.size() ? _lines[_next++] : std::string_view(); }
    double Double() { return Number(Text()); }
    float Float() { return float(Double()); }

    bool Bool() {
        const std::string text = Strings::ToLowerAscii(Strings::Trim(Text()));
        _failed |= text != "true" && text != "false";
        return text == "true";
    }

    // An empty or missing line is 0 and no failure; one that holds something other than a number
    // is a failure.
    int OptionalInt() {
        const std::string_view text = Text();
        const auto value = text.empty() ? 0 : Strings::Parse<int>(text);
        _failed |= !value;
        return value.value_or(0);
    }

    Vector3 Vector() {
        const auto values = Floats<3>();
        return {values[0], values[1], values[2]};
    }

    Quaternion Rotation() {
        const auto values = Floats<4>();
        // The text holds rounded numbers, so the unit length has to be restored.
        return Quaternion{values[0], values[1], values[2], values[3]}.Normalized();
    }

private:
    double Number(std::string_view text) {
        const auto value = Strings::Parse<double>(text);
        // NaN fails this comparison too, so it is refused along with the infinities.
        const bool usable = value && std::abs(*value) <= MAX_MAGNITUDE;
        _failed |= !usable;
        return usable ? *value : 0;
    }

    template <std::size_t Count>
    std::array<float, Count> Floats() {
        const std::string_view text = Text();
        // Cuts the brackets off by position; a text too short to hold both yields no numbers.
        const auto fields = Strings::Split(text.size() < 2 ? "" : text.substr(1, text.size() - 2), ',');
        std::array<float, Count> values{};
        _failed |= fields.size() != Count;
        // A wrong number of fields has raised the flag by now, which keeps the index within
        // `fields`.
        for (std::size_t i = 0; i < Count && !_failed; ++i)
            values[i] = float(Number(fields[i]));
        return values;
    }

    std::vector<std::string_view> _lines;
    std::size_t _next = 0;
    bool _failed = false;
};

} // namespace

std::optional<SavedView> SavedView::Parse(std::string_view text) {
    LineReader lines(text);
    SavedView view;
    view.body = lines.Text();
    view.orrery = lines.Bool();
    view.jd = lines.Double();
    view.jdPerSec = lines.Double();
    view.alpha = lines.Float();
    view.theta = lines.Float();
    view.distance = lines.Float();
    view.up = lines.Vector().Normalized();
    view.addRotation = lines.Rotation();
    view.totalMultiplier = lines.Float();
    view.fling.axisToUpAngle = lines.Float();
    view.fling.angle = lines.Float();
    view.fling.cameraUpToUpAngle = lines.Float();
    view.fling.axis = lines.Vector();
    view.actionIsZoom = lines.Bool();
    // One line sets both, because ToText writes only `previouslyOn`.
    view.fling.on = view.fling.previouslyOn = lines.Bool();
    view.timeUnit = lines.OptionalInt();
    // Past the end both stay empty, which is how a view without an element set reads.
    view.tle1 = lines.Text();
    view.tle2 = lines.Text();

    const bool plausible = view.distance >= MIN_DISTANCE && view.up != Vector3::Zero() && std::abs(view.jd) <= MAX_JD &&
                           std::abs(view.theta) <= Mathf::PI && view.timeUnit >= 0 &&
                           view.timeUnit < TimeMachineManager::TIME_UNIT_COUNT;
    return !lines.Failed() && plausible ? std::optional(view) : std::nullopt;
}

std::string SavedView::ToText() const {
    const std::string lines[] = {
        body,
        Flag(orrery),
        Scientific(jd, 10),
        Scientific(jdPerSec, 10),
        Scientific(alpha, 7),
        Scientific(theta, 7),
        Scientific(distance, 7),
        Tuple({up.x, up.y, up.z}, 6),
        Tuple({addRotation.x, addRotation.y, addRotation.z, addRotation.w}, 6),
        Scientific(totalMultiplier, 6),
        Scientific(fling.axisToUpAngle, 7),
        Scientific(fling.angle, 7),
        Scientific(fling.cameraUpToUpAngle, 7),
        Tuple({fling.axis.x, fling.axis.y, fling.axis.z}, 7),
        Flag(actionIsZoom),
        Flag(fling.previouslyOn),
        std::to_string(timeUnit),
    };
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    if (!tle1.empty())
        text += tle1 + '\n' + tle2 + '\n';
    return text;
}

} // namespace Orvane::Skyloom
