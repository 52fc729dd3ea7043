/// The base of a component of which the app has one: `class Dispatcher : public Singleton<Dispatcher>`. It is found
/// or made on first use and survives scene loads. Its destruction is taken as the app quitting: it is not made again.
#pragma once

#include "engine/runtime/application.h"
#include "engine/scene/scene.h"

#include <atomic>
#include <typeinfo>

namespace Orvane {

namespace SingletonDetail {

void LogDestroyed(const std::type_info& type);
void LogFound(const Engine::SceneObject& first, std::size_t count);
Engine::SceneObject& CreateObject(const std::type_info& type);

} // namespace SingletonDetail

template <class T>
class Singleton : public Engine::Component {
public:
    /// Null once the app is quitting. Main thread only.
    static T* Instance() {
        if (Singleton* instance = _instance)
            return static_cast<T*>(instance);
        if (IsDestroyed() || Engine::Scene::IsQuitting()) {
            SingletonDetail::LogDestroyed(typeid(T));
            return nullptr;
        }
        if (const auto found = Engine::Scene::FindComponents<T>(); !found.empty()) {
            SingletonDetail::LogFound(found.front()->Object(), found.size());
            return Adopt(*found.front());
        }
        return Adopt(SingletonDetail::CreateObject(typeid(T)).AddComponent<T>());
    }

    /// These two never create the instance, and may be asked on any thread.
    static bool HasInstance() { return _instance != nullptr; }
    static bool IsDestroyed() { return _destroyedInRun == Engine::Application::RunId(); }

    ~Singleton() override { Retire(); }

protected:
    /// An override calls this too.
    void OnDestroy() override { Retire(); }

private:
    /// Only `T` derives from its own singleton.
    Singleton() = default;
    friend T;

    static T* Adopt(T& instance) {
        _instance = &instance;
        return &instance;
    }

    void Retire() {
        if (_instance == this) {
            _destroyedInRun = Engine::Application::RunId();
            _instance = nullptr;
        }
    }

    static inline std::atomic<Singleton*> _instance = nullptr;
    static inline std::atomic<int> _destroyedInRun = -1;
};

} // namespace Orvane
