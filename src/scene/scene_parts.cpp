#include "scene/scene_parts.h"

#include "scene/bodies/atlas/poi_item_storage.h"
#include "scene/bodies/building/star_info.h"
#include "scene/core/solar_system.h"
#include "scene/core/time_machine_manager.h"

namespace Orvane::Skyloom {

void MakeSceneParts() {
    // The links first: the app wires the loading scene to them before the solar system exists.
    MakeStarInfoParts();
    MakePoiItemStorageParts();
    MakeSolarSystemParts();
    TimeMachineManager::MakeTimeMachineManagerParts();
}

} // namespace Orvane::Skyloom
