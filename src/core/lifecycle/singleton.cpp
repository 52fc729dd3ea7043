/*
 * Holds the parts of Singleton that need no template parameter: its log lines and the making of
 * its object.
 */
#include "core/lifecycle/singleton.h"

#include "core/diagnostics/type_name.h"
#include "engine/base/log.h"

namespace Orvane::SingletonDetail {

void LogDestroyed(const std::type_info& type) {
    Engine::Log::Info(
        "[Singleton] Instance '{}' already destroyed on application quit. Won't create again - returning null.",
        FullTypeName(type));
}

// Singleton::Instance adopts the first one found in either case; a count above one is only logged.
void LogFound(const Engine::SceneObject& first, std::size_t count) {
    if (count > 1)
        Engine::Log::Error("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                           "Reopening the scene might fix it.");
    else
        Engine::Log::Info("[Singleton] Using instance already created: {}/", first.Path().substr(1));
}

Engine::SceneObject& CreateObject(const std::type_info& type) {
    // For Dispatcher the object is named "(singleton) Orvane.Dispatcher". It must outlive scene
    // loads, because a singleton destroyed in a run is not made again.
    Engine::SceneObject& object = Engine::SceneObject::Create("(singleton) " + FullTypeName(type));
    object.SurviveSceneLoads();
    return object;
}

} // namespace Orvane::SingletonDetail
