/// Searching the loaded scenes, and making objects and scenes from their builders.
///
/// A builder is a plain function that adds children and components and sets their fields. No hook runs until the
/// outermost builder has returned. Registrations last as long as the application.
#pragma once

#include "engine/base/event.h"
#include "engine/scene/scene_object.h"

namespace Engine::Scene {

using TemplateBuilder = std::function<void(SceneObject& root)>;

void RegisterTemplate(std::string name, TemplateBuilder builder);
bool HasTemplate(std::string_view name);
/// The object is named after the last element of the template's name. Null for an unknown template.
/// `customize` runs after the builder and before any hook.
SceneObject* Instantiate(std::string_view name, SceneObject* parent = nullptr, const TemplateBuilder& customize = {});
/// The same with a builder that has no registered name.
SceneObject& Build(std::string name, SceneObject* parent, const TemplateBuilder& builder);

template <class T>
T* Instantiate(std::string_view name, SceneObject* parent = nullptr, const TemplateBuilder& customize = {}) {
    const SceneObject* object = Instantiate(name, parent, customize);
    return object ? object->GetComponent<T>() : nullptr;
}

void Register(std::string name, std::function<void()> builder);
bool Exists(std::string_view name);
/// At the start of the next frame, in place of every root that does not survive scene loads.
void Load(std::string name);
/// At the start of the next frame, beside what is there.
void LoadAdditive(std::string name);
/// The last scene loaded with Load.
const std::string& ActiveName();
/// Raised with the name of the scene that Load is about to replace, before any of its objects is destroyed.
Event<const std::string&>& Leaving();
/// Raised with the name of the scene that Load replaced, once its objects are freed and before the next is built.
Event<const std::string&>& Left();
/// Raised with the name of a scene that Load could not make, because none has that name or its builder threw; in the
/// second case the scene that it replaced is gone.
Event<const std::string&>& LoadFailed();
/// Goes up by one with each Load, as it replaces the scene; additive loads leave it.
int LoadCount();
/// True once the quit hooks have run, while the objects are being destroyed.
bool IsQuitting();

const std::vector<SceneObject*>& Roots();
/// An active object: "/a/b" starts at a root, "a/b" anywhere.
SceneObject* Find(std::string_view path);

/// Among the active objects.
template <class T>
T* FindComponent() {
    for (const SceneObject* root : Roots())
        if (T* match = root->ActiveSelf() ? root->GetComponentInChildren<T>() : nullptr)
            return match;
    return nullptr;
}
template <class T>
std::vector<T*> FindComponents(Inactive inactive = Inactive::Skip) {
    std::vector<T*> matches;
    for (const SceneObject* root : Roots())
        if (root->ActiveSelf() || inactive == Inactive::Include)
            root->ForEachComponentInChildren<T>(inactive, [&](T& match) { matches.push_back(&match); });
    return matches;
}

} // namespace Engine::Scene
