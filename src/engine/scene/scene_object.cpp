/*
 * Keeps the tree of scene objects: the links between parents and children, the active flags and
 * the transforms. The World owns objects and components, so the pointers in these lists own
 * nothing. A change of activity first updates the flags of the subtree with hooks held, and the
 * World then syncs the components. A change of a local transform only marks the subtree stale, and
 * LocalToWorld rebuilds the matrices on demand. Tree numbers are likewise renewed only when asked
 * for after the tree has changed.
 */
#include "engine/scene/scene_object.h"

#include "engine/base/log.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace Engine {
namespace {

// Works axis by axis: {4, 6, 5} by {2, 3, 0} gives {2, 2, 0}, so a flattened axis yields 0 instead
// of infinity.
Vector3 DivideOrZero(Vector3 a, Vector3 b) {
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}

} // namespace

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    SceneObject& object = World::Current().Adopt(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
    if (parent) {
        object._parent = parent;
        // Set directly, without PropagateActive, because a new object has no components to sync
        // and no children.
        object._layer = parent->_layer;
        object._activeInHierarchy = parent->_activeInHierarchy;
    }
    object.Siblings().push_back(&object);
    if (parent && parent->_destroyed)
        object.DestroyImmediate();
    return object;
}

SceneObject& SceneObject::Clone(SceneObject* parent) const {
    SceneObject* copy = nullptr;
    World::Current().WithHooksHeld([&] {
        // The copy is made as a root and moved afterwards, so cloning an object under itself does
        // not add to the child list being walked. Relink waits until the whole tree is copied,
        // since a handle may point at a part that is copied later.
        CloneMap copies;
        copy = &CopyTree(nullptr, copies);
        copy->SetParent(parent, Keep::Local);
        copy->ForEachComponentInChildren<Component>(Inactive::Include, [&](Component& part) { part.Relink(copies); });
    });
    return *copy;
}

SceneObject& SceneObject::CopyTree(SceneObject* parent, CloneMap& copies) const {
    SceneObject& copy = Create(_name, parent);
    copies.Add(*this, copy);
    copy._tag = _tag;
    copy._layer = _layer;
    copy._localPosition = _localPosition;
    copy._localRotation = _localRotation;
    copy._localScale = _localScale;
    copy.SetActive(_activeSelf);
    for (const Component* component : _components)
        if (auto clone = component->Clone())
            copies.Add(*component, copy.Attach(std::move(clone)));
    for (const SceneObject* child : _children)
        child->CopyTree(&copy, copies);
    return copy;
}

void SceneObject::Destroy() {
    World::Current().DestroyLater(*this);
}

void SceneObject::DestroyImmediate() {
    World::Current().DestroyNow(*this);
}

std::string SceneObject::Path() const {
    // A child "b" of a root "a" gives "/a/b", the absolute form that Scene::Find takes.
    return (_parent ? _parent->Path() : "") + "/" + _name;
}

void SceneObject::SetLayer(int layer) {
    if (Layers::Bit(layer))
        _layer = layer;
    else
        Log::Error("{}: there is no layer {}", Path(), layer);
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    // A refused layer leaves `_layer` as it was, so the children are skipped and the error is
    // logged once.
    if (_layer == layer)
        for (SceneObject* child : _children)
            child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) != active)
        RefreshActive();
}

// The flags of the whole subtree change before any hook runs, so that hooks see a consistent tree.
void SceneObject::RefreshActive() {
    World::Current().WithHooksHeld([this] { PropagateActive(); });
}

void SceneObject::PropagateActive() {
    // The parent's flag is already new when its children read it. If the result is unchanged, the
    // walk stops, since the descendants see no difference: a child switched on under an inactive
    // parent stays inactive.
    const bool active = _activeSelf && !_destroyed && (!_parent || _parent->_activeInHierarchy);
    if (std::exchange(_activeInHierarchy, active) == active)
        return;
    for (Component* component : _components) {
        // Routines end even on a disabled component, for which Sync alone would see no change from
        // live to not live.
        if (!active)
            component->StopAllRoutines();
        World::Current().Sync(*component);
    }
    for (SceneObject* child : _children)
        child->PropagateActive();
}

SceneObject& SceneObject::Root() {
    return _parent ? _parent->Root() : *this;
}

// Marks the tree numbers stale on each call, because its callers use the list to change it.
std::vector<SceneObject*>& SceneObject::Siblings() const {
    World::Current()._treeOrderStale = true;
    return _parent ? _parent->_children : World::Current()._roots;
}

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    if (parent == _parent || _destroyed)
        return;
    // IsChildOf is also true for the object itself, so this refuses both itself and its
    // descendants; a cycle would make the recursive walks endless.
    if (parent && (parent->_destroyed || parent->IsChildOf(*this))) {
        Log::Error("{} cannot become a child of {}", Path(), parent->Path());
        return;
    }
    // Read before the move, since they are worked out through the old parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    // Siblings() goes by `_parent`, so the erase must come before the assignment and the insertion
    // after it.
    std::erase(Siblings(), this);
    _parent = parent;
    Siblings().push_back(this);
    // Needed even if no local value changes, because the matrix also depends on the parent.
    InvalidateTransform();
    if (keep == Keep::World) {
        SetPosition(position);
        SetRotation(rotation);
        // A world scale of 6 under a parent scaled by 2 becomes a local 3.
        SetLocalScale(parent ? DivideOrZero(scale, parent->LossyScale()) : scale);
    }
    RefreshActive();
}

int SceneObject::TreeOrder() const {
    // Numbers run depth first with parents before children: roots A, with children B and C, and D
    // get 0, 1, 2 and 3.
    if (World& world = World::Current(); std::exchange(world._treeOrderStale, false)) {
        int next = 0;
        for (SceneObject* root : world._roots)
            root->NumberSubtree(next);
    }
    return _treeOrder;
}

void SceneObject::NumberSubtree(int& next) {
    _treeOrder = next++;
    for (SceneObject* child : _children)
        child->NumberSubtree(next);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const auto slash = path.find('/');
    for (SceneObject* child : _children) {
        // The whole path is compared first, so a child whose own name contains a slash can be
        // found too. If several children share the first element, the next is tried when the rest
        // is missing below one.
        if (child->_name == path)
            return child;
        if (slash != path.npos && child->_name == path.substr(0, slash))
            if (SceneObject* found = child->Find(path.substr(slash + 1)))
                return found;
    }
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    // A match deep below the first child comes before a second child that matches directly.
    for (SceneObject* child : _children)
        if (SceneObject* found = child->_name == name ? child : child->FindDescendant(name))
            return found;
    return nullptr;
}

void SceneObject::SetLocalPosition(Vector3 position) {
    if (std::exchange(_localPosition, position) != position)
        InvalidateTransform();
}

void SceneObject::SetLocalRotation(Quaternion rotation) {
    // Normalized before the comparison, so that it is compared in the form in which it is stored.
    rotation = rotation.Normalized();
    if (std::exchange(_localRotation, rotation) != rotation)
        InvalidateTransform();
}

void SceneObject::SetLocalScale(Vector3 scale) {
    if (std::exchange(_localScale, scale) != scale)
        InvalidateTransform();
}

Quaternion SceneObject::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

Vector3 SceneObject::LossyScale() const {
    // Multiplies axis by axis and leaves rotations out, so below a rotated child of an unevenly
    // scaled parent it differs from the scale in the matrix.
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void SceneObject::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quaternion rotation) {
    // The world rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation);
}

void SceneObject::LookAt(Vector3 target, Vector3 up) {
    // A target at the object's own position gives no direction, and the rotation stays.
    if (target != Position())
        SetRotation(Quaternion::LookRotation(target - Position(), up));
}

const Matrix4x4& SceneObject::LocalToWorld() const {
    // Refreshing an object refreshes its stale ancestors too, which InvalidateTransform relies on
    // when it stops early. The reference returned is to the cached matrix, so later changes show
    // through it.
    if (std::exchange(_transformStale, false)) {
        _localToWorld = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        if (_parent)
            _localToWorld = _parent->LocalToWorld() * _localToWorld;
    }
    return _localToWorld;
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
    // Undoes the transforms from the root down, and in each the position, then the rotation, then
    // the scale. Without rotation, at x = 1 with scale 2, a world x of 7 gives (7 - 1) / 2 = 3.
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    return DivideOrZero(Quaternion::Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

// A stale object's descendants are all stale too, so the walk can stop there.
void SceneObject::InvalidateTransform() {
    if (!std::exchange(_transformStale, true))
        for (SceneObject* child : _children)
            child->InvalidateTransform();
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    // Taken before the move below, which leaves `component` empty.
    Component& attached = *component;
    attached._object = this;
    _components.push_back(&attached);
    World::Current().Adopt(std::move(component));
    if (_destroyed)
        attached.DestroyImmediate();
    else
        World::Current().Sync(attached);
    return attached;
}

bool SceneObject::SendMessage(std::string_view name, std::string_view argument) {
    bool known = false;
    // Walks a copy, because a handler may add or remove components. Both conditions are tested
    // again for each one, since an earlier handler may have deactivated the object or destroyed a
    // later component.
    for (Component* component : std::vector(_components))
        if (_activeInHierarchy && !component->_destroyed)
            Log::Guarded(name, [&] { known |= component->OnMessage(name, argument); });
    return known;
}

bool SceneObject::SendMessageUpwards(std::string_view name, std::string_view argument) {
    const bool known = SendMessage(name, argument);
    // The parent's call stands first so that `known` cannot short-circuit it; the message climbs
    // on even after a component has answered.
    return (_parent && _parent->SendMessageUpwards(name, argument)) || known;
}

} // namespace Engine
