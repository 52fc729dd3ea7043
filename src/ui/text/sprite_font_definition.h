/// The type that a text control is set in.
#pragma once

#include "engine/graphics/assets.h"
#include "engine/text/font.h"

namespace Orvane::Interface {

struct SpriteFontDefinition {
    /// Null for the default family.
    const Engine::Font* font = nullptr;
    /// The distance between lines when the font has the size `fontSize`.
    float lineSpacing = 130;
    int fontSize = 100;
    /// Added after each character, in ems.
    float letterSpacing = 0;
    /// Keeps a running number from jittering.
    bool tabularDigits = false;
    /// Null for the engine's text material.
    Engine::MaterialPtr material;

    /// Whether the two set a text alike, whatever their materials.
    bool operator==(const SpriteFontDefinition& other) const {
        return font == other.font && lineSpacing == other.lineSpacing && fontSize == other.fontSize &&
               letterSpacing == other.letterSpacing && tabularDigits == other.tabularDigits;
    }
};

} // namespace Orvane::Interface
