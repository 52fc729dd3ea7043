#include "loading/lod/lod_resource_loader_object.h"

#include "loading/lod/lod_resource_loader.h"

namespace Orvane {

std::string LodResourceLoaderObject::ShaderByLOD(int lod) const {
    for (int i = std::min(std::max(lod, 0), int(shaders.size()) - 1); i >= 0; --i)
        if (!shaders[i].empty())
            return shaders[i];
    return {};
}

void LodResourceLoaderObject::UnloadResources() {
    _lodMesh.Dispose();
    _lodMaterial.Dispose();
    if (meshRenderer) {
        meshRenderer->SetSharedMaterials({});
        meshRenderer->SetSharedMesh(nullptr);
    }
    BaseResourceLoaderObject::UnloadResources();
}

void LodResourceLoaderObject::ClearLodCache() {
    _meshLodCache.clear();
    _zeroLodMaterial.Dispose();
}

void LodResourceLoaderObject::LoadTargetLOD() {
    if (meshAndMaterialAreNotSynced)
        LoadSeparately();
    else
        LoadAsPair();
}

void LodResourceLoaderObject::LoadSeparately() {
    if (!_lodMaterial && _zeroLodMaterial) {
        _lodMaterial = _zeroLodMaterial;
        Show();
        if (MaterialLoaded)
            MaterialLoaded(0);
    }
    const auto report = [this, first = std::make_shared<std::optional<bool>>()](bool arrived) {
        if (const std::optional<bool> other = std::exchange(*first, arrived))
            FinishLoad(*other && arrived);
    };
    LodResourceLoader& loader = LodResourceLoader::MainLoader();
    const LodMesh cached = CachedMesh();
    Await(cached ? CompletedLoadWork(cached) : loader.LoadMeshAsync({meshPath, Lod(), meshType}),
          [this, report](const LodMesh& mesh) { report(LoadMeshCompletion(mesh)); });
    Await(loader.EnqueueLoadMaterialAsync(MaterialParams()),
          [this, report](const LodMaterial& material) { report(LoadMaterialCompletion(material)); });
}

void LodResourceLoaderObject::LoadAsPair() {
    const LodMeshAndMaterial cached{CachedMesh(), Lod() == 0 ? _zeroLodMaterial : LodMaterial()};
    Await(cached ? CompletedLoadWork(cached)
                 : LodResourceLoader::MainLoader().EnqueueLoadMeshAndMaterialAsync({meshPath, Lod(), meshType},
                                                                                   MaterialParams()),
          [this](const LodMeshAndMaterial& pair) {
              FinishLoad(LoadMaterialCompletion(pair.material) && LoadMeshCompletion(pair.mesh));
          });
}

LodMaterialLoadParams LodResourceLoaderObject::MaterialParams() const {
    LodMaterialLoadParams params{texturesPath, Lod(), texturesType, ShaderByLOD(TargetLOD())};
    if (materialTextureNameParams)
        params.materialTextureNameToParams = materialTextureNameParams(TargetLOD());
    return params;
}

LodMesh LodResourceLoaderObject::CachedMesh() const {
    return Lod() && _meshLodCache.contains(Lod()) ? _meshLodCache.at(Lod()) : LodMesh();
}

bool LodResourceLoaderObject::LoadMeshCompletion(const LodMesh& mesh) {
    if (!mesh || TargetLOD() < 0 || IsWorse(mesh, _lodMesh))
        return bool(mesh);
    _lodMesh = mesh;
    if (CacheZeroLodIsEnabled())
        _meshLodCache[mesh.Lod()] = mesh;
    Show();
    if (MeshLoaded)
        MeshLoaded(TargetLOD());
    return true;
}

bool LodResourceLoaderObject::LoadMaterialCompletion(const LodMaterial& material) {
    if (material && CacheZeroLodIsEnabled() && material.Lod() == 0)
        _zeroLodMaterial = material;
    if (!material || TargetLOD() < 0 || IsWorse(material, _lodMaterial))
        return bool(material);
    _lodMaterial = material;
    Show();
    if (MaterialLoaded)
        MaterialLoaded(TargetLOD());
    return true;
}

bool LodResourceLoaderObject::IsWorse(const AnyLodResource& arrived, const AnyLodResource& shown) const {
    return shown && arrived.Lod() && arrived.Lod() < TargetLOD() && arrived.Lod() < shown.Lod();
}

void LodResourceLoaderObject::Show() {
    if (!meshRenderer || !_lodMaterial)
        return;
    meshRenderer->SetSharedMaterial(_lodMaterial.Asset());
    if (_lodMesh)
        meshRenderer->SetSharedMesh(_lodMesh.Asset());
}

} // namespace Orvane
