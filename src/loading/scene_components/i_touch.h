/// A marker that scenes may carry; it holds nothing and does nothing.
#pragma once

#include "engine/scene/scene_object.h"

namespace Orvane {

class iTouch final : public Engine::Component {
public:
    /// There is no touch state to clear.
    static void ResetTouch() {}
};

} // namespace Orvane
