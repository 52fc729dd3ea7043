/// The pool of prominence sprites of a scene, shared by every body that throws them. A prominence is either ready
/// (inactive, under the pool, in the ready list) or alive (under its body, out of the list).
#pragma once

#include "render/sun/protuberance.h"

#include <vector>

namespace Orvane {

class ProtoStorage final : public Engine::Component {
public:
    int ProtuberanceCount = 25;

    /// The pool on the scene object "ProtoStorage", which is made when there is none.
    static ProtoStorage& FindOrCreateStorage();

    /// Starts the first ready prominence, drawn from `random`, and gives it; with none ready, does nothing and gives
    /// none.
    Protuberance* ActivateProto(Engine::Color clr, Engine::SceneObject& parent,
                                Engine::Random& random = Engine::Random::Shared());
    /// Puts a prominence back at the end of the ready list.
    void DeactivateProto(Protuberance& proto);
    void CreateStorage(int count);

    int ReadyCount() const { return int(_inactiveProtos.size()); }
    const std::vector<Engine::Handle<Protuberance>>& All() const { return _allProtos; }

private:
    void Start() override { CreateStorage(ProtuberanceCount); }

    std::vector<Engine::Handle<Protuberance>> _allProtos;
    /// The first one is used next. Its room, made for the whole pool, lets prominences come and go without
    /// allocating.
    std::vector<Engine::Handle<Protuberance>> _inactiveProtos;
};

} // namespace Orvane
