/// A behaviour or a visible part of a scene object, which owns it.
///
/// Hooks run on the main thread in the order of Priority and then of creation; one that throws is logged and the
/// frame goes on. A constructor must not use the object: it is attached afterwards, so do that in OnCreate.
#pragma once

#include "engine/base/handle.h"
#include "engine/scene/routine.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Engine {

class CloneMap;
class SceneObject;

class Component : public Tracked {
public:
    Component() = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *_object; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _live; }
    /// Grows with the order of creation.
    int InstanceId() const { return _id; }

    /// At the end of this frame's update; asking twice is harmless.
    void Destroy();
    /// The hooks run and handles turn null now. The memory stays valid until the end of the frame.
    void DestroyImmediate();

    /// Runs the routine's first step now. It ends when this component is destroyed or its object deactivated, but
    /// not when it is merely disabled. On an inactive object nothing starts, and the answer is 0.
    RoutineId StartRoutine(Routine routine);
    RoutineId CallLater(double seconds, std::function<void()> action);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRunning(RoutineId id) const;

protected:
    /// For Clone: copies only whether the component is enabled.
    Component(const Component& other) : Tracked(other), _enabled(other._enabled) {}

    /// Lower runs first. Read once, when the component is attached.
    virtual int Priority() const { return 0; }

    /// Once, when the object is first active, even if the component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first Update or LateUpdate.
    virtual void Start() {}
    /// At each physics step, Time::FixedDeltaTime() apart, before Update: none, one or several in a frame.
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// Only after OnCreate has run.
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnLowMemory() {}
    virtual void OnQuit() {}
    /// Answers whether the component knows the message.
    virtual bool OnMessage(std::string_view /*name*/, std::string_view /*argument*/) { return false; }

    /// Override with `std::make_unique<T>(*this)` to take part in SceneObject::Clone; others are left out of copies.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    /// Called on a fresh copy, before its hooks, to point its handles at the copies of their targets.
    virtual void Relink(const CloneMap& /*copies*/) {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* _object = nullptr;
    int _id = 0;
    int _priority = 0;
    bool _enabled = true;
    bool _created = false;
    bool _live = false;
    bool _started = false;
    bool _destroyed = false;
};

} // namespace Engine
