/// A node of the scene: a name, a transform, ordered children and components. The world owns every object; keep a
/// Handle to one, never a pointer, from one frame to the next.
#pragma once

#include "engine/base/matrix4x4.h"
#include "engine/scene/component.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {

/// What an object keeps when it gets a new parent.
enum class Keep { World, Local };
enum class Inactive { Skip, Include };

class SceneObject final : public Tracked {
public:
    /// A new active object at its parent's origin, on its parent's layer.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    SceneObject& AddChild(std::string name) { return Create(std::move(name), this); }
    /// A deep copy under `parent`, with the same name and local transform.
    SceneObject& Clone(SceneObject* parent = nullptr) const;

    /// With its children, at the end of this frame's update; asking twice is harmless.
    void Destroy();
    /// The hooks run and handles turn null now. The memory stays valid until the end of the frame.
    void DestroyImmediate();
    /// Lets a root object outlive the loading of another scene.
    void SurviveSceneLoads() { _survivesLoads = true; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// "/Root/Child/Name".
    std::string Path() const;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    /// A layer out of range is logged and ignored.
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    SceneObject* Parent() const { return _parent; }
    SceneObject& Root();
    /// Changes when a child is added, moved or destroyed at once: index it, or copy it, if that can happen meanwhile.
    const std::vector<SceneObject*>& Children() const { return _children; }
    /// Makes room for this many children, for a parent that must take pooled objects without allocating.
    void ReserveChildren(std::size_t count) { _children.reserve(count); }
    /// Becomes the last child of `parent`, or a root. A cycle is logged and refused.
    void SetParent(SceneObject* parent, Keep keep = Keep::World);
    /// Grows along a depth-first walk of all objects, parents before their children.
    int TreeOrder() const;
    /// Also true for the object itself.
    bool IsChildOf(const SceneObject& ancestor) const;
    /// A child by name, or a descendant by "a/b/c"; active or not.
    SceneObject* Find(std::string_view path) const;
    /// The first descendant of that name, depth first; active or not.
    SceneObject* FindDescendant(std::string_view name) const;

    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const { return LocalToWorld().GetColumn(3).XYZ(); }
    Quaternion Rotation() const;
    /// The product of the scales up to the root.
    Vector3 LossyScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    /// Turns +Z towards a point of the world.
    void LookAt(Vector3 target, Vector3 up = Vector3::Up());
    /// Turns about the object's own axes.
    void Rotate(Quaternion rotation) { SetLocalRotation(_localRotation * rotation); }

    const Matrix4x4& LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint3x4(local); }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    /// An axis of zero scale gives 0.
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }

    /// On an active object OnCreate and OnEnable run before this returns, except inside a template or scene builder.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    const std::vector<Component*>& Components() const { return _components; }

    /// T may be any base or interface of the component.
    template <class T>
    T* GetComponent() const {
        for (Component* component : _components)
            if (T* match = dynamic_cast<T*>(component))
                return match;
        return nullptr;
    }
    /// The component of a child or descendant, as Find names it.
    template <class T>
    T* FindComponent(std::string_view path) const {
        const SceneObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    /// These three go depth first, starting with this object; Inactive::Skip passes over switched-off descendants.
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        T* match = GetComponent<T>();
        for (const SceneObject* child : _children)
            if (!match && (child->_activeSelf || inactive == Inactive::Include))
                match = child->GetComponentInChildren<T>(inactive);
        return match;
    }
    template <class T, class Visit>
    void ForEachComponentInChildren(Inactive inactive, Visit&& visit) const {
        for (std::size_t i = 0; i < _components.size(); ++i)
            if (T* match = dynamic_cast<T*>(_components[i]))
                visit(*match);
        for (std::size_t i = 0; i < _children.size(); ++i)
            if (_children[i]->_activeSelf || inactive == Inactive::Include)
                _children[i]->ForEachComponentInChildren<T>(inactive, visit);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> matches;
        ForEachComponentInChildren<T>(inactive, [&](T& match) { matches.push_back(&match); });
        return matches;
    }

    /// Offers a message to every component of an active object; answers whether any knew it.
    bool SendMessage(std::string_view name, std::string_view argument = {});
    /// The same for this object and each of its ancestors.
    bool SendMessageUpwards(std::string_view name, std::string_view argument = {});

private:
    friend class World;

    explicit SceneObject(std::string name) : _name(std::move(name)) {}

    Component& Attach(std::unique_ptr<Component> component);
    SceneObject& CopyTree(SceneObject* parent, CloneMap& copies) const;
    /// For changing them.
    std::vector<SceneObject*>& Siblings() const;
    void NumberSubtree(int& next);
    void RefreshActive();
    void PropagateActive();
    void InvalidateTransform();

    std::string _name;
    std::string _tag;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<Component*> _components;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    mutable Matrix4x4 _localToWorld;
    mutable bool _transformStale = true;
    int _layer = 0;
    int _treeOrder = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _survivesLoads = false;
    bool _destroyed = false;
};

} // namespace Engine
