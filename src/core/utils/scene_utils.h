/// Small routines on the scene graph.
#pragma once

#include "engine/scene/scene.h"

#include <stdexcept>

namespace Orvane::Utils {

/// Nothing for a missing object.
inline void SetLayerRecursively(Engine::SceneObject* object, int layer) {
    if (object)
        object->SetLayerRecursively(layer);
}
inline Engine::SceneObject* FindChildRecursively(const Engine::SceneObject& object, std::string_view name) {
    return object.FindDescendant(name);
}
/// "/Root/Child/Name".
inline std::string GetGameObjectPath(const Engine::SceneObject& object) {
    return object.Path();
}
/// Visits the object and then its descendants, depth first.
inline void UpdateTransformRecursively(Engine::SceneObject& object,
                                       const std::function<void(Engine::SceneObject&)>& action) {
    action(object);
    for (std::size_t i = 0; i < object.Children().size(); ++i)
        UpdateTransformRecursively(*object.Children()[i], action);
}

/// Instantiates a registered template. Throws when there is none of that name, or its root has no T.
template <class T>
T& CreateComponent(std::string_view templateName, Engine::SceneObject* parent = nullptr) {
    T* component = Engine::Scene::Instantiate<T>(templateName, parent);
    if (!component)
        throw std::invalid_argument("no template \"" + std::string(templateName) + "\" with the component asked for");
    return *component;
}
/// The same from a copy of a live object.
template <class T>
T& CreateComponent(const Engine::SceneObject& original, Engine::SceneObject* parent = nullptr) {
    return *Engine::Handle<T>(original.Clone(parent).GetComponent<T>());
}

/// On the active object of that name or path; null for none.
template <class T>
T* FindComponent(std::string_view path) {
    const Engine::SceneObject* object = Engine::Scene::Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace Orvane::Utils
