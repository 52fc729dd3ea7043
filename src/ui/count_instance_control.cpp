/*
 * Logs a running count per type name as controls are constructed and destroyed. The counts live in
 * a service that MakeCountInstanceControlParts makes and CountOf looks up.
 */
#include "ui/count_instance_control.h"

#include "engine/base/log.h"
#include "engine/runtime/application.h"

#include <map>

namespace Orvane::Interface {
namespace {

struct InstanceCounts : std::map<std::string, int> {};

int& CountOf(const std::string& typeName) {
    // A name not seen before starts at 0, so its first control logs 1.
    return Engine::Application::Service<InstanceCounts>()[typeName];
}

} // namespace

CountInstanceControl::CountInstanceControl(std::string typeName) : _typeName(std::move(typeName)) {
    Engine::Log::Info("{} constructor count = {}", _typeName, ++CountOf(_typeName));
}

CountInstanceControl::~CountInstanceControl() {
    Engine::Log::Info("{} destructor count = {}", _typeName, --CountOf(_typeName));
}

void MakeCountInstanceControlParts() {
    Engine::Application::Make<InstanceCounts>();
}

} // namespace Orvane::Interface
