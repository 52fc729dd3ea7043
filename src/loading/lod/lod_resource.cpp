#include "loading/lod/lod_resource.h"

#include "core/lifecycle/dispatcher.h"

namespace Orvane {

AnyLodResource::AnyLodResource(Asset asset, std::string name, OptionalLod lod, std::function<void()> release)
    : _reference(new Reference{std::move(asset), std::move(name), lod},
                 [release = std::move(release)](const Reference* reference) mutable {
                     // The asset goes along, since only the main thread may destroy it.
                     Dispatcher::Add([owned = std::shared_ptr<const Reference>(reference),
                                      release = std::move(release)] { release(); });
                 }) {}

} // namespace Orvane
