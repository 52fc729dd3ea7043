/*
 * Offers free functions over the current World: registries of templates and scenes, queued loads,
 * and a search by path. Instantiate looks up a template and hands it to Build, which creates the
 * root and runs the builder with hooks held. Loads are only queued here; the World carries them
 * out.
 */
#include "engine/scene/scene.h"

#include "engine/scene/world.h"

namespace Engine::Scene {
namespace {

/// The first answer of `match` over the active objects, depth first.
template <class Match>
SceneObject* Search(const std::vector<SceneObject*>& objects, bool descend, const Match& match) {
    for (SceneObject* object : objects) {
        // Nothing below an inactive object is active, so its subtree is skipped as well.
        if (!object->ActiveSelf())
            continue;
        SceneObject* found = match(*object);
        if (!found && descend)
            found = Search(object->Children(), true, match);
        if (found)
            return found;
    }
    return nullptr;
}

} // namespace

void RegisterTemplate(std::string name, TemplateBuilder builder) {
    World::Current().templates[std::move(name)] = std::move(builder);
}

bool HasTemplate(std::string_view name) {
    return World::Current().templates.contains(name);
}

SceneObject* Instantiate(std::string_view name, SceneObject* parent, const TemplateBuilder& customize) {
    const auto& templates = World::Current().templates;
    const auto found = templates.find(name);
    if (found == templates.end())
        return nullptr;
    // "props/lamp" gives "lamp"; without a slash, npos + 1 wraps to 0 and the whole name is kept.
    return &Build(std::string(name.substr(name.rfind('/') + 1)), parent, [&](SceneObject& root) {
        found->second(root);
        if (customize)
            customize(root);
    });
}

SceneObject& Build(std::string name, SceneObject* parent, const TemplateBuilder& builder) {
    SceneObject& root = SceneObject::Create(std::move(name), parent);
    World::Current().WithHooksHeld([&] {
        try {
            builder(root);
        } catch (...) {
            // Hooks are still held, so the half-built tree goes before any of its hooks has run,
            // and the caller gets the exception.
            root.DestroyImmediate();
            throw;
        }
    });
    return root;
}

void Register(std::string name, std::function<void()> builder) {
    World::Current().scenes[std::move(name)] = std::move(builder);
}

bool Exists(std::string_view name) {
    return World::Current().scenes.contains(name);
}

void Load(std::string name) {
    World::Current().QueueSceneLoad(std::move(name), false);
}

void LoadAdditive(std::string name) {
    World::Current().QueueSceneLoad(std::move(name), true);
}

const std::string& ActiveName() {
    return World::Current().SceneName();
}

Event<const std::string&>& Leaving() {
    return World::Current().leaving;
}

Event<const std::string&>& Left() {
    return World::Current().left;
}

Event<const std::string&>& LoadFailed() {
    return World::Current().loadFailed;
}

int LoadCount() {
    return World::Current().LoadCount();
}

bool IsQuitting() {
    return World::Current().IsQuitting();
}

const std::vector<SceneObject*>& Roots() {
    return World::Current().Roots();
}

SceneObject* Find(std::string_view path) {
    const bool absolute = path.starts_with('/');
    path.remove_prefix(absolute ? 1 : 0);
    const auto slash = path.find('/');
    // For "a/b", active objects named "a" are tried depth first until one yields "b" below it;
    // with a leading slash only the roots are tried.
    return Search(Roots(), !absolute, [&](SceneObject& object) -> SceneObject* {
        if (object.Name() != path.substr(0, slash))
            return nullptr;
        SceneObject* found = slash == path.npos ? &object : object.Find(path.substr(slash + 1));
        // SceneObject::Find also answers inactive objects, so the result is checked here.
        return found && found->ActiveInHierarchy() ? found : nullptr;
    });
}

} // namespace Engine::Scene
