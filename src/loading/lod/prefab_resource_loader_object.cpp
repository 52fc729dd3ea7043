#include "loading/lod/prefab_resource_loader_object.h"

#include "loading/lod/lod_resource_loader.h"

using namespace Engine;

namespace Orvane {

void PrefabResourceLoaderObject::UnloadResources() {
    if (!IsLoading())
        DestroyChild();
    BaseResourceLoaderObject::UnloadResources();
}

void PrefabResourceLoaderObject::LoadTargetLOD() {
    Await(Lod() == 0 && _zeroLodObject
              ? CompletedLoadWork(_zeroLodObject)
              : LodResourceLoader::MainLoader().EnqueueLoadGameObjectAsync({sourcePath, Lod(), sourceType}),
          [this](const LodGameObject& loaded) { LoadCompletion(loaded); });
}

void PrefabResourceLoaderObject::LoadCompletion(const LodGameObject& loaded) {
    if (!loaded || TargetLOD() == NOT_LOADED) {
        BaseResourceLoaderObject::UnloadResources();
        FinishLoad(false);
        return;
    }
    DestroyChild();
    _lodObject = loaded;
    if (CacheZeroLodIsEnabled() && loaded.Lod() == 0)
        _zeroLodObject = loaded;
    _lodGameObject = &loaded.Asset()->Instantiate(&Object());
    _lodGameObject->SetLocalPosition({});
    _lodGameObject->SetLocalRotation({});
    _lodGameObject->SetLocalScale(Vector3::One());
    FinishLoad(true);
}

void PrefabResourceLoaderObject::DestroyChild() {
    if (SceneObject* child = std::exchange(_lodGameObject, nullptr))
        child->Destroy();
    _lodObject.Dispose();
}

} // namespace Orvane
