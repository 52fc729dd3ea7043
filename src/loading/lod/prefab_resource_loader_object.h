/// Keeps one child on its object, made from a template of the needed level of detail.
#pragma once

#include "engine/scene/scene_object.h"
#include "loading/lod/base_resource_loader_object.h"
#include "loading/lod/lod_load_params.h"

namespace Orvane {

class PrefabResourceLoaderObject final : public BaseResourceLoaderObject {
public:
    ResourceSourceType sourceType = ResourceSourceType::EngineResource;
    std::string sourcePath;

    /// During a load the child stays, and the load's result is dropped.
    void UnloadResources() override;
    bool IsReady() const override { return _lodObject && _lodGameObject; }
    void ClearLodCache() override { _zeroLodObject.Dispose(); }

private:
    void LoadTargetLOD() override;
    void LoadCompletion(const LodGameObject& loaded);
    void DestroyChild();

    LodGameObject _lodObject, _zeroLodObject;
    Engine::Handle<Engine::SceneObject> _lodGameObject;
};

} // namespace Orvane
