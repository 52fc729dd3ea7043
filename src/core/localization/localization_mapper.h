/// Adds texts to, or replaces texts in, every string table that is loaded.
#pragma once

#include "engine/base/event.h"

#include <string>

namespace Orvane {

class ILocalizationMapper {
public:
    struct Mapping {
        std::string key;
        std::optional<std::string> text;
    };

    virtual ~ILocalizationMapper() = default;

    virtual std::optional<std::string> MapTag(std::string_view tag) = 0;
    virtual std::vector<Mapping> AllKeys() = 0;

    Engine::Event<> OnMappingUpdated;
};

} // namespace Orvane
