/*
 * Takes components through creation, enabling, starting, frame hooks and destruction. Sync
 * compares a component's flags with the hooks it has already had and runs those that are due; the
 * frame hooks then reach only components that are live and started. Destruction has two phases:
 * DestroyNow runs the hooks and unlinks, and FreeDestroyed releases the memory later, so that
 * loops still holding pointers can finish. Update does the first phase for everything doomed,
 * EndFrame the second.
 */
#include "engine/scene/world.h"

#include "engine/base/log.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace Engine {
namespace {

World* current = nullptr;

// An exception ends only the hook that threw it: it is logged with the object's path, and the
// caller goes on to the next component.
template <class Hook>
void RunHook(const Component& component, const char* name, Hook&& hook) {
    try {
        hook();
    } catch (...) {
        Log::CurrentException(fmt::format("{} of {} failed", name, component.Object().Path()));
    }
}

/// Takes out the destroyed entries; their destructors run once the list is whole again.
template <class T, class IsDestroyed>
std::vector<std::unique_ptr<T>> Extract(std::vector<std::unique_ptr<T>>& all, IsDestroyed isDestroyed) {
    std::vector<std::unique_ptr<T>> destroyed;
    for (auto& entry : all)
        if (isDestroyed(*entry))
            destroyed.push_back(std::move(entry));
    std::erase(all, nullptr);
    return destroyed;
}

} // namespace

World::World() {
    current = this;
}

World::~World() {
    _quitting = true;
    // The scene goes first, while the services that survive scene loads are still there for its hooks.
    for (SceneObject* root : std::vector(_roots.rbegin(), _roots.rend()))
        if (!root->_survivesLoads)
            DestroyNow(*root);
    // Freeing runs destructors, which may create objects again, so both steps repeat until no root
    // is left.
    do {
        while (!_roots.empty())
            DestroyNow(*_roots.back());
        FreeDestroyed();
    } while (!_roots.empty());
    current = nullptr;
}

World& World::Current() {
    if (!current)
        throw std::logic_error("no application is running");
    return *current;
}

void World::Update(const std::function<void()>& afterLoads) {
    // The queue is emptied before the first load, so a load queued by a scene that is being built
    // waits for the next frame.
    for (const SceneLoad& load : std::exchange(_sceneLoads, {}))
        LoadScene(load);
    if (afterLoads)
        afterLoads();
    for (int step = Time::TakeFixedSteps(); step > 0; --step)
        RunFrameHook("FixedUpdate", &Component::FixedUpdate);
    RunFrameHook("Update", &Component::Update);
    _routines.Run(false);
    RunFrameHook("LateUpdate", &Component::LateUpdate);
    DestroyDoomed();
}

void World::EndFrame() {
    _routines.Run(true);
    FreeDestroyed();
}

void World::NotifyPause(bool paused) {
    Broadcast("OnPause", [paused](Component& component) { component.OnPause(paused); });
}

void World::NotifyFocus(bool focused) {
    Broadcast("OnFocus", [focused](Component& component) { component.OnFocus(focused); });
}

void World::NotifyLowMemory() {
    Broadcast("OnLowMemory", &Component::OnLowMemory);
}

void World::NotifyQuit() {
    Broadcast("OnQuit", &Component::OnQuit);
    // Set after the broadcast, so OnQuit hooks do not yet see IsQuitting because of this call.
    _quitting = true;
}

void World::WithHooksHeld(const std::function<void()>& change) {
    std::exception_ptr failure;
    ++_holdDepth;
    try {
        change();
    } catch (...) {
        // The failure is kept until the end, so that the depth is counted down and the hooks of
        // whatever was already changed still run.
        failure = std::current_exception();
    }
    if (--_holdDepth == 0) {
        // The depth is 0 by now, so Sync runs hooks instead of queueing them again. A component
        // held twice is harmless: the second Sync finds its flags up to date.
        std::vector<Component*> held = std::exchange(_held, {});
        std::ranges::sort(held, [](const Component* a, const Component* b) { return RunsBefore(*a, *b); });
        for (Component* component : held)
            Sync(*component);
        // Handing the buffer back keeps the switching of objects free of allocations.
        held.clear();
        _held = std::move(held);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void World::QueueSceneLoad(std::string name, bool additive) {
    _sceneLoads.push_back({std::move(name), additive});
}

SceneObject& World::Adopt(std::unique_ptr<SceneObject> object) {
    return *_objects.emplace_back(std::move(object));
}

void World::Adopt(std::unique_ptr<Component> component) {
    component->_id = ++_lastId;
    // Read once and kept: a Priority that later answers differently does not change the order.
    component->_priority = component->Priority();
    // A newcomer has the highest id, so it is out of place only if its priority is lower than that
    // of the last component. Adding one of equal priority costs no sort.
    _unsorted |= !_components.empty() && RunsBefore(*component, *_components.back());
    _components.push_back(std::move(component));
}

void World::Sync(Component& component) {
    if (_holdDepth > 0) {
        _held.push_back(&component);
        return;
    }
    if (!component._created && !component._destroyed && component._object->_activeInHierarchy) {
        // Set before the hook, so that a Sync from within OnCreate cannot run it a second time.
        component._created = true;
        RunHook(component, "OnCreate", [&] { component.OnCreate(); });
    }
    // Worked out after OnCreate, which may have disabled or destroyed the component.
    const bool live = component._enabled && !component._destroyed && component._object->_activeInHierarchy;
    if (std::exchange(component._live, live) == live)
        return;
    if (!live) {
        RunHook(component, "OnDisable", [&] { component.OnDisable(); });
        return;
    }
    // A component switched off and on before its Start is queued twice; StartNewComponents starts
    // it once.
    if (!component._started)
        _unstarted.push_back(&component);
    RunHook(component, "OnEnable", [&] { component.OnEnable(); });
}

void World::DestroyNow(SceneObject& object) {
    if (std::exchange(object._destroyed, true))
        return;
    _anyDestroyed = true;
    object.RefreshActive();
    Dismantle(object);
}

void World::Dismantle(SceneObject& object) {
    // Works on copies, because each DestroyNow takes its entry out of the list. An object's own
    // components go before its children.
    for (Component* component : std::vector(object._components))
        DestroyNow(*component);
    // A hook may have moved a child to another parent meanwhile; such a child is spared.
    for (SceneObject* child : std::vector(object._children))
        if (child->_parent == &object)
            DestroyNow(*child);
    std::erase(object.Siblings(), &object);
    object.Expire();
}

void World::DestroyNow(Component& component) {
    if (std::exchange(component._destroyed, true))
        return;
    _anyDestroyed = true;
    _routines.StopAll(component);
    // OnDisable runs only for a live component and OnDestroy only for a created one, so each hook
    // is paired with an earlier OnEnable or OnCreate. The component leaves its object's list after
    // both.
    if (std::exchange(component._live, false))
        RunHook(component, "OnDisable", [&] { component.OnDisable(); });
    if (component._created)
        RunHook(component, "OnDestroy", [&] { component.OnDestroy(); });
    std::erase(component._object->_components, &component);
    component.Expire();
}

void World::DestroyDoomed() {
    // Hooks may doom further objects, so this goes on until both lists stay empty. Entries
    // destroyed in the meantime read as null and are skipped.
    while (!_doomedObjects.empty() || !_doomedComponents.empty()) {
        for (Component* component : std::exchange(_doomedComponents, {}))
            if (component)
                DestroyNow(*component);
        for (SceneObject* object : std::exchange(_doomedObjects, {}))
            if (object)
                DestroyNow(*object);
    }
}

void World::FreeDestroyed() {
    _routines.Collect();
    if (!std::exchange(_anyDestroyed, false))
        return;
    // These are plain pointers and must go before the memory does.
    std::erase_if(_unstarted, [](const Component* component) { return component->_destroyed; });
    // Declared first, so that the objects outlast the destructors of their components.
    const auto objects = Extract(_objects, [](const SceneObject& object) { return object._destroyed; });
    const auto components = Extract(_components, [](const Component& component) { return component._destroyed; });
}

void World::LoadScene(const SceneLoad& load) {
    const auto scene = scenes.find(load.name);
    // An unknown name leaves the current scene untouched.
    if (scene == scenes.end()) {
        Log::Error("There is no scene \"{}\"", load.name);
        Log::Guarded("LoadFailed", [&] { loadFailed.Raise(load.name); });
        return;
    }
    if (!load.additive) {
        Log::Guarded("Leaving " + _sceneName, [&] { leaving.Raise(_sceneName); });
        for (SceneObject* root : std::vector(_roots.rbegin(), _roots.rend()))
            if (!root->_survivesLoads)
                DestroyNow(*root);
        FreeDestroyed();
        Log::Guarded("Left " + _sceneName, [&] { left.Raise(_sceneName); });
        // Changed only after both events, which pass the old name. An additive load changes
        // neither the name nor the count.
        _sceneName = load.name;
        ++_loadCount;
    }
    // If the builder throws, the objects it has made stay, under the new scene name, and
    // loadFailed is raised.
    if (!Log::Guarded(load.name, [&] { WithHooksHeld(scene->second); }))
        Log::Guarded("LoadFailed", [&] { loadFailed.Raise(load.name); });
}

void World::StartNewComponents() {
    while (!_unstarted.empty()) {
        // The two buffers trade places, so that starting components allocates only when more start at once than
        // ever before; a Start that starts others fills the spare one.
        std::vector<Component*> batch = std::exchange(_unstarted, std::move(_starting));
        std::ranges::sort(batch, [](const Component* a, const Component* b) { return RunsBefore(*a, *b); });
        // One that is no longer live drops out unstarted; Sync queues it again when it is next
        // enabled.
        for (Component* component : batch)
            if (component->_live && !std::exchange(component->_started, true))
                RunHook(*component, "Start", [&] { component->Start(); });
        batch.clear();
        _starting = std::move(batch);
    }
}

void World::SortComponents() {
    if (std::exchange(_unsorted, false))
        std::ranges::sort(_components, [](const auto& a, const auto& b) { return RunsBefore(*a, *b); });
}

void World::RunFrameHook(const char* name, void (Component::*hook)()) {
    StartNewComponents();
    SortComponents();
    // The count is fixed first, so components added by a hook wait for the next round, and the
    // index survives growth of the list. One created and enabled in Update gets its Start and
    // LateUpdate in the same frame, but its first Update in the next.
    for (std::size_t i = 0, count = _components.size(); i < count; ++i) {
        Component& component = *_components[i];
        if (component._live && component._started)
            RunHook(component, name, [&] { (component.*hook)(); });
    }
}

void World::Broadcast(const char* name, const std::function<void(Component&)>& hook) {
    SortComponents();
    for (std::size_t i = 0, count = _components.size(); i < count; ++i) {
        Component& component = *_components[i];
        // Unlike the frame hooks, this also reaches components that are disabled or not yet
        // started, as long as their object is active.
        if (component._created && !component._destroyed && component._object->_activeInHierarchy)
            RunHook(component, name, [&] { hook(component); });
    }
}

// Lower priorities run first and equal ones in order of creation: (-10, 7) comes before (0, 3),
// and that before (0, 5). Ids are unique, so no two components tie.
bool World::RunsBefore(const Component& a, const Component& b) {
    return std::pair(a._priority, a._id) < std::pair(b._priority, b._id);
}

} // namespace Engine
