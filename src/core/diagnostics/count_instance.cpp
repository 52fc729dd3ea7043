/*
 * Keeps one running total per type name for the run and logs it after each change.
 */
#include "core/diagnostics/count_instance.h"

#include "core/diagnostics/type_name.h"
#include "engine/base/log.h"
#include "engine/runtime/application.h"

namespace Orvane {
namespace {

struct InstanceCounts {
    std::map<std::string, int> byTypeName;
};

} // namespace

void CountInstance::Count(std::string_view step, int change) const {
    // The dynamic type gives the derived class's name. Namespaces are dropped, so equal short
    // names share a count.
    const std::string name = ShortTypeName(typeid(*this));
    int& count = Engine::Application::Service<InstanceCounts>().byTypeName[name];
    count += change;
    Engine::Log::Info("{} {} count = {}", name, step, count);
}

void MakeCountInstanceParts() {
    Engine::Application::Make<InstanceCounts>();
}

} // namespace Orvane
