/*
 * Turns the text of "StarNames.txt" into a list of stars and keeps it for the run.
 * MakeStarInfoParts creates the Catalogue service; All() asks that service, which loads and parses
 * the file on the first call and then hands out the same list. Parse gives either the whole list
 * or nothing, as the first bad value ends the reading.
 */
#include "scene/bodies/building/star_info.h"

#include "astronomy/astro_constants.h"
#include "core/localization/localization.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/resources/resources.h"
#include "engine/runtime/application.h"

using namespace Engine;
using namespace Orvane::Astronomy;

namespace Orvane::Skyloom {
namespace {

/// In the file's units; the galaxy is a tenth of this across.
constexpr float MAX_VALUE = 1e6f;
/// The coolest and the hottest stars of the spectral classes.
constexpr float MIN_KELVIN = 2000, MAX_KELVIN = 60000;

/// Read when first asked for.
struct Catalogue {
    const std::vector<StarInfo>& Stars() {
        // Tests the optional and not the list, so a file that gave no stars is not read and logged
        // again at the next call.
        if (!stars)
            stars = StarInfo::Parse(StreamingAssets::LoadText("StarNames.txt").value_or(""));
        return *stars;
    }

    std::optional<std::vector<StarInfo>> stars;
};

template <class Number>
Number Field(const std::vector<std::string_view>& fields, std::size_t index) {
    const auto value = index < fields.size() ? Strings::Parse<Number>(fields[index]) : std::nullopt;
    // Compared as double, so that even the lowest int has an absolute value. Two counts within the
    // limit add up to at most 2,000,000, which fits an int.
    if (!value || std::abs(double(*value)) > MAX_VALUE)
        throw std::runtime_error("a number is missing or out of range");
    return *value;
}

} // namespace

// Star 0 has the tag "star0" and so asks for the text "name_star0".
std::string StarInfo::Title() const {
    return Localization::Localize("name_" + StarTag, "name");
}

const std::vector<StarInfo>& StarInfo::All() {
    return Application::Service<Catalogue>().Stars();
}

std::vector<StarInfo> StarInfo::Parse(std::string_view text) {
    const auto lines = Strings::Lines(text.substr(text.starts_with("\xEF\xBB\xBF") ? 3 : 0));
    std::vector<StarInfo> stars;
    try {
        const int count = Field<int>(lines, 0) + Field<int>(lines, 1);
        // The sign is tested before the cast, which would turn -1 into a huge size. A star takes
        // two lines, of which the second holds its numbers: two stars need 6 lines and are read
        // from indices 3 and 5.
        if (count < 0 || lines.size() < 2 + 2 * std::size_t(count))
            throw std::runtime_error("the list is shorter than it says");
        for (int i = 0; i < count; ++i) {
            const auto fields = Strings::Split(lines[3 + 2 * i], ' ');
            const Vector3 place{Field<float>(fields, 0), Field<float>(fields, 1), Field<float>(fields, 2)};
            const auto radius = Field<float>(fields, 3);
            if (radius < 1e-6f)
                throw std::runtime_error("a star has no size");
            const auto kelvin = Field<float>(fields, 4);
            if (kelvin < MIN_KELVIN || kelvin > MAX_KELVIN)
                throw std::runtime_error("a star's temperature is out of range");
            stars.push_back({"star" + std::to_string(i),
                             AstroConstants::GalaToScreen() * (place * 10 * AstroConstants::GALA_LABEL_TO_SCREEN_COEF),
                             radius, kelvin});
        }
    } catch (const std::runtime_error& error) {
        Log::Error("Horse Convert exception: StarNames.txt {}", error.what());
        stars.clear();
    }
    return stars;
}

void MakeStarInfoParts() {
    Engine::Application::Make<Catalogue>();
}

} // namespace Orvane::Skyloom
