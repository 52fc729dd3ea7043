/// Owns every scene object and component, and calls their hooks. The runtime keeps one world for the life of the
/// application; features reach it through SceneObject, Component and Scene.
#pragma once

#include "engine/base/event.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/scene_object.h"

#include <functional>
#include <map>

namespace Engine {

class World {
public:
    World();
    /// Destroys what is left, in the reverse order of creation.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Throws when there is none.
    static World& Current();

    /// The part of a frame before rendering: scene loads, then `afterLoads`, then Start, Update, routines, LateUpdate,
    /// destruction.
    void Update(const std::function<void()>& afterLoads = {});
    /// The part after rendering: the routines that waited for it, and the freeing of memory.
    void EndFrame();

    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyLowMemory();
    void NotifyQuit();
    bool IsQuitting() const { return _quitting; }

    const std::vector<SceneObject*>& Roots() const { return _roots; }
    RoutineRunner& Routines() { return _routines; }

    /// Runs `change`, and only then the creation, enabling and disabling hooks that it calls for.
    void WithHooksHeld(const std::function<void()>& change);

    std::map<std::string, std::function<void(SceneObject&)>, std::less<>> templates;
    std::map<std::string, std::function<void()>, std::less<>> scenes;
    /// The scene is built at the start of the next frame.
    void QueueSceneLoad(std::string name, bool additive);
    const std::string& SceneName() const { return _sceneName; }
    /// Raised with the name of the scene that Load is about to replace, while its objects are all there.
    Event<const std::string&> leaving;
    /// Raised with the name of the scene that Load replaced, once its objects are freed and before the next is built.
    Event<const std::string&> left;
    Event<const std::string&> loadFailed;
    /// How many scenes have replaced the one before.
    int LoadCount() const { return _loadCount; }

private:
    friend class Component;
    friend class SceneObject;

    struct SceneLoad {
        std::string name;
        bool additive;
    };

    SceneObject& Adopt(std::unique_ptr<SceneObject> object);
    void Adopt(std::unique_ptr<Component> component);
    /// Runs the hooks that bring a component in line with its flags.
    void Sync(Component& component);

    void DestroyLater(SceneObject& object) { _doomedObjects.emplace_back(&object); }
    void DestroyLater(Component& component) { _doomedComponents.emplace_back(&component); }
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void Dismantle(SceneObject& object);
    void DestroyDoomed();
    void FreeDestroyed();

    void LoadScene(const SceneLoad& load);
    void StartNewComponents();
    void SortComponents();
    void RunFrameHook(const char* name, void (Component::*hook)());
    void Broadcast(const char* name, const std::function<void(Component&)>& hook);
    static bool RunsBefore(const Component& a, const Component& b);

    std::vector<std::unique_ptr<SceneObject>> _objects;
    /// In hook order once SortComponents has run.
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<SceneObject*> _roots;
    std::vector<Component*> _held;
    std::vector<Component*> _unstarted;
    /// The buffer that StartNewComponents works through, kept for its memory.
    std::vector<Component*> _starting;
    std::vector<Handle<SceneObject>> _doomedObjects;
    std::vector<Handle<Component>> _doomedComponents;
    std::vector<SceneLoad> _sceneLoads;
    std::string _sceneName;
    RoutineRunner _routines;
    int _holdDepth = 0;
    int _lastId = 0;
    int _loadCount = 0;
    bool _unsorted = false;
    bool _treeOrderStale = false;
    bool _anyDestroyed = false;
    bool _quitting = false;
};

} // namespace Engine
