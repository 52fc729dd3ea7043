/// How a pass meets what is already in the target.
#pragma once

#include "engine/base/vector.h"

namespace Engine {

enum class Blend { Off, Alpha, Premultiplied, Additive, Add, Screen, Veil, Multiply };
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
