/// Shows a mesh and a material of the needed level of detail on a renderer. What is shown stays until something better
/// has arrived, and a mesh is never shown without a material.
#pragma once

#include "engine/graphics/mesh_renderer.h"
#include "loading/lod/base_resource_loader_object.h"
#include "loading/lod/lod_load_params.h"

namespace Orvane {

class LodResourceLoaderObject final : public BaseResourceLoaderObject {
public:
    Engine::Handle<Engine::MeshRenderer> meshRenderer;
    /// By LOD. An empty name means that of the next coarser LOD.
    std::vector<std::string> shaders;
    std::string meshPath, texturesPath;
    ResourceSourceType meshType = ResourceSourceType::EngineResource, texturesType = ResourceSourceType::EngineResource;
    /// Whether each of the two is put on as it arrives, instead of both together.
    bool meshAndMaterialAreNotSynced = false;
    std::function<LodMaterialLoadParams::SlotParams(int lod)> materialTextureNameParams;
    std::function<void(int lod)> MeshLoaded, MaterialLoaded;

    std::string ShaderByLOD(int lod) const;

    void UnloadResources() override;
    bool IsReady() const override { return _lodMesh && _lodMaterial; }
    void ClearLodCache() override;

private:
    void LoadTargetLOD() override;
    void LoadSeparately();
    void LoadAsPair();
    LodMaterialLoadParams MaterialParams() const;
    /// Empty when there is none for the target LOD.
    LodMesh CachedMesh() const;

    /// Both answer whether anything arrived.
    bool LoadMeshCompletion(const LodMesh& mesh);
    bool LoadMaterialCompletion(const LodMaterial& material);
    /// Whether a load fell back to something coarser than what is shown.
    bool IsWorse(const AnyLodResource& arrived, const AnyLodResource& shown) const;
    void Show();

    LodMesh _lodMesh;
    LodMaterial _lodMaterial;
    std::map<OptionalLod, LodMesh> _meshLodCache;
    LodMaterial _zeroLodMaterial;
};

} // namespace Orvane
