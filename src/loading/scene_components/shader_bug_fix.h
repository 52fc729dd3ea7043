/// A marker that scenes may carry; it does nothing.
#pragma once

#include "engine/scene/scene_object.h"

namespace Orvane {

class ZKL_ShaderBugFix final : public Engine::Component {};

} // namespace Orvane
