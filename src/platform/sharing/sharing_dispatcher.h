/// Takes the late answers of a host's share panels, which arrive as messages to the object "SharingGameObject": the
/// name tells the channel, and the argument is the number of the result.
#pragma once

#include "engine/scene/component.h"

namespace Orvane {

class SharingDispatcher final : public Engine::Component {
    bool OnMessage(std::string_view name, std::string_view argument) override;
};

} // namespace Orvane
