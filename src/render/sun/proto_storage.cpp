/*
 * Fills a pool at start and lends its members out in turn: ActivateProto takes from the front of
 * the ready list, and a prominence comes back to the end through DeactivateProto when its life is
 * over.
 */
#include "render/sun/proto_storage.h"

#include "engine/scene/scene.h"

#include <algorithm>

using namespace Engine;

namespace Orvane {

ProtoStorage& ProtoStorage::FindOrCreateStorage() {
    if (auto* storage = Scene::FindComponent<ProtoStorage>())
        return *storage;
    return SceneObject::Create("ProtoStorage").AddComponent<ProtoStorage>();
}

void ProtoStorage::CreateStorage(int count) {
    _allProtos.reserve(_allProtos.size() + std::size_t(std::max(count, 0)));
    // Sized for all prominences and not just the new ones, since every one of them may be ready at
    // once.
    _inactiveProtos.reserve(_allProtos.capacity());
    for (int i = 0; i < count; ++i) {
        auto* proto = Scene::Instantiate<Protuberance>("Protuberance", &Object());
        if (!proto)
            return;
        proto->protoStorage = this;
        // Makes the material copies now, so that no clone is needed when the prominence is first
        // used.
        proto->Prepare();
        proto->spMain->Object().SetActive(false);
        proto->spAnaglyph->Object().SetActive(false);
        proto->Object().SetActive(false);
        _allProtos.emplace_back(proto);
        _inactiveProtos.emplace_back(proto);
    }
}

Protuberance* ProtoStorage::ActivateProto(Color clr, SceneObject& parent, Random& random) {
    // A prominence destroyed from outside leaves an empty handle in the list; these go first, so
    // the front can be dereferenced below.
    std::erase_if(_inactiveProtos, [](const Handle<Protuberance>& proto) { return !proto; });
    if (_inactiveProtos.empty())
        return nullptr;
    // Room for every ready prominence, so that no later burst grows the parent's children.
    parent.ReserveChildren(parent.Children().size() + _inactiveProtos.size());
    Protuberance& proto = *_inactiveProtos.front();
    _inactiveProtos.erase(_inactiveProtos.begin());
    proto.Activate(clr, parent, random);
    return &proto;
}

void ProtoStorage::DeactivateProto(Protuberance& proto) {
    _inactiveProtos.emplace_back(&proto);
}

} // namespace Orvane
