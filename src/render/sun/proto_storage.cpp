#include "render/sun/proto_storage.h"

#include "engine/scene/scene.h"

using namespace Engine;

namespace Orvane {

ProtoStorage& ProtoStorage::FindOrCreateStorage() {
    if (auto* storage = Scene::FindComponent<ProtoStorage>())
        return *storage;
    return SceneObject::Create("ProtoStorage").AddComponent<ProtoStorage>();
}

void ProtoStorage::CreateStorage(int count) {
    for (int i = 0; i < count; ++i) {
        auto* proto = Scene::Instantiate<Protuberance>("Protuberance", &Object());
        if (!proto)
            return;
        proto->protoStorage = this;
        proto->spMain->Object().SetActive(false);
        proto->spAnaglyph->Object().SetActive(false);
        proto->Object().SetActive(false);
        _allProtos.emplace_back(proto);
        _inactiveProtos.emplace_back(proto);
    }
}

void ProtoStorage::ActivateProto(Color clr, SceneObject& parent) {
    while (!_inactiveProtos.empty() && !_inactiveProtos.front())
        _inactiveProtos.pop_front();
    if (_inactiveProtos.empty())
        return;
    Protuberance& proto = *_inactiveProtos.front();
    _inactiveProtos.pop_front();
    proto.Activate(clr, parent);
}

void ProtoStorage::DeactivateProto(Protuberance& proto) {
    _inactiveProtos.emplace_back(&proto);
}

} // namespace Orvane
