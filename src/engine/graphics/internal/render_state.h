/// How a pass meets what is already in the target.
#pragma once

#include "engine/base/vector.h"

namespace Engine {

/// `Cover` adds the colour and dims what lies behind by the alpha, as `Premultiplied` does, but keeps the target's
/// alpha, as the additive modes do: a glow that hides the stars behind it.
enum class Blend { Off, Alpha, Premultiplied, Additive, Add, Screen, Veil, Multiply, Cover };
enum class Cull { Back, Front, Off };
/// An eye of an anaglyph writes only the channels that its filter lets through.
enum class Eye { Both, Left, Right };

struct RenderState {
    Blend blend = Blend::Off;
    Cull cull = Cull::Back;
    Eye eye = Eye::Both;
    bool depthTest = true;
    bool depthWrite = true;
    /// Factor and units.
    Vector2 polygonOffset;

    bool operator==(const RenderState&) const = default;
};

} // namespace Engine
