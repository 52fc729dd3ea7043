/*
 * Lends out atlas labels and takes them back, through one handle that the pool sets in OnCreate
 * and clears in OnDestroy. The static calls find or make the pool and pass on to the instanced
 * ones, which move labels out of and into the list of idle ones. MakePoiItemStorageParts makes the
 * handle that all of this reads.
 */
#include "scene/bodies/atlas/poi_item_storage.h"

#include "engine/runtime/application.h"
#include "engine/scene/scene.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

Handle<POIItemStorage>& TheStorage() {
    return Application::Service<Handle<POIItemStorage>>();
}

} // namespace

POIItemStorage& POIItemStorage::FindOrCreateStorage() {
    Handle<POIItemStorage>& storage = TheStorage();
    if (!storage)
        storage = Scene::FindComponent<POIItemStorage>();
    if (!storage)
        storage = &SceneObject::Create("POIItemStorage").AddComponent<POIItemStorage>();
    return *storage;
}

POIItem& POIItemStorage::ActivateItem(SceneObject& parent, const Space::Planets::FeatureData& feature) {
    return FindOrCreateStorage().ActivateItemInstanced(parent, feature);
}

void POIItemStorage::DeactivateItem(POIItem& item) {
    FindOrCreateStorage().DeactivateItemInstanced(item);
}

SceneObject* POIItemStorage::GetTransform() {
    // Reads the handle alone, so that asking for the object does not make a pool.
    POIItemStorage* storage = TheStorage();
    return storage ? &storage->Object() : nullptr;
}

void POIItemStorage::OnCreate() {
    TheStorage() = this;
}

void POIItemStorage::OnDestroy() {
    // Another pool may have taken the handle since, and its entry must outlast this one.
    if (TheStorage() == this)
        TheStorage() = nullptr;
}

POIItem& POIItemStorage::ActivateItemInstanced(SceneObject& parent, const Space::Planets::FeatureData& feature) {
    // Handles of destroyed labels read as null. They go first, because the front one is
    // dereferenced below.
    std::erase_if(_inactive, [](const Handle<POIItem>& item) { return !item; });
    if (_inactive.empty()) {
        POIItem& item = *Handle(Scene::Instantiate<POIItem>(POIItem::TEMPLATE, &Object()));
        // A new label starts inactive, as a returned one does, so Activate meets the same state
        // either way.
        item.Object().SetActive(false);
        _inactive.emplace_back(&item);
    }
    POIItem& item = *_inactive.front();
    _inactive.erase(_inactive.begin());
    item.Activate(parent, feature);
    return item;
}

void POIItemStorage::DeactivateItemInstanced(POIItem& item) {
    _inactive.emplace_back(&item);
    item.Object().SetParent(&Object(), Keep::Local);
    item.Object().SetActive(false);
}

void MakePoiItemStorageParts() {
    Engine::Application::Make<Handle<POIItemStorage>>();
}

} // namespace Orvane::Skyloom
