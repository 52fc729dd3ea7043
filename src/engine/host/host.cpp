/*
 * Holds one unowned pointer to the running application's Host; Current throws while it is null.
 */
#include "engine/host/host.h"

namespace Engine {
namespace {

Host* current = nullptr;

} // namespace

Host& Host::Current() {
    if (!current)
        throw std::logic_error("no application is running");
    return *current;
}

void Host::SetCurrent(Host* host) {
    current = host;
}

} // namespace Engine
