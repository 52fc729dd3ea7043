/*
 * Fills a material's texture slots one after another: SlotsOf settles which slots the shader has
 * and what to load for them, and LoadNextSlot loads them in that order through the loader. The
 * state between the steps lives in Progress, which the callback of the pending texture load keeps
 * alive. NeedsNoLoading asks SlotsOf too, so both entry points see the same list.
 */
#include "loading/lod/lod_material_load.h"

#include "engine/graphics/material.h"
#include "loading/lod/lod_resource_cache.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::LodMaterialLoad {
namespace {

struct Slot {
    std::string property;
    /// With nothing left to defaults.
    LodMaterialTextureLoadParams params;
};

/// Owned by the texture load that it waits for.
struct Progress {
    Handle<LodResourceLoader> loader;
    LodMaterialLoadParams request;
    MaterialPtr material;
    std::vector<Slot> slots;
    /// One for each slot that is done; empty where nothing was found.
    std::vector<LodTexture> children;
    LoadWork<LodMaterial> work = CreateLoadWork<LodMaterial>();
};

ShaderPtr ShaderOf(const LodMaterialLoadParams& request) {
    return request.materialToFill ? request.materialToFill->GetShader() : Shader::Find(request.shaderName);
}

template <class T>
void Default(std::optional<T>& value, const std::optional<T>& fallback) {
    if (!value)
        value = fallback;
}

std::vector<Slot> SlotsOf(const LodResourceLoaderHelper& helper, const LodMaterialLoadParams& request) {
    const ShaderPtr shader = ShaderOf(request);
    std::vector<Slot> slots;
    for (const std::string& name : request.materialTextureNames.value_or(helper.MaterialTextureNames)) {
        Slot slot{.property = LodResourceLoaderHelper::GetShaderTextureName(name)};
        // Without a shader no slot is left. Two names that map to one property give one slot, and
        // the first name's parameters count.
        if (!shader || !shader->HasProperty(slot.property) ||
            std::ranges::count(slots, slot.property, &Slot::property) > 0)
            continue;
        if (request.materialTextureNameToParams.contains(name))
            slot.params = request.materialTextureNameToParams.at(name);
        LodResourceLoadParams& texture = slot.params.texture;
        if (texture.name.empty())
            texture.name = LodResourceLoaderHelper::InsertItemBeforeLast(request.name, name);
        Default(texture.lod, request.lod);
        Default(texture.sourceType, request.sourceType);
        Default(slot.params.textureOffset, helper.DefaultMaterialTextureOffset);
        Default(slot.params.textureScale, helper.DefaultMaterialTextureScale);
        slots.push_back(std::move(slot));
    }
    return slots;
}

void SetTextureForMaterial(Material& material, const Slot& slot, TexturePtr texture) {
    material.SetTexture(slot.property, std::move(texture));
    if (slot.params.textureOffset)
        material.SetTextureOffset(slot.property, *slot.params.textureOffset);
    if (slot.params.textureScale)
        material.SetTextureScale(slot.property, *slot.params.textureScale);
}

// The count of children is also the index of the next slot: with three slots and one child,
// slots[1] is next. Cached textures arrive within the call, so the recursion can go as deep as
// there are slots.
void LoadNextSlot(const std::shared_ptr<Progress>& load) {
    if (load->children.size() == load->slots.size()) {
        // The release function takes over the texture handles, so their counts are held until the
        // last copy of the material's handle goes.
        const auto releaseChildren = [children = std::move(load->children)]() mutable { children.clear(); };
        load->work->Complete(LodMaterial({load->material, load->request.name, load->request.lod, releaseChildren}));
        return;
    }
    const Slot& slot = load->slots[load->children.size()];
    // `slot` stays valid because `load` owns the list, which no longer changes.
    load->work->Await(load->loader->LoadTextureAsync(slot.params.texture), [load, &slot](const LodTexture& texture) {
        if (texture)
            SetTextureForMaterial(*load->material, slot, texture.Asset());
        // An empty handle is added too; without it the same slot would be loaded again and again.
        load->children.push_back(texture);
        LoadNextSlot(load);
    });
}

} // namespace

LoadWork<LodMaterial> Start(LodResourceLoader& loader, const LodMaterialLoadParams& request) {
    // A given material is accepted even without a shader: it has no slots then and is answered as
    // it is.
    if (!request.materialToFill && !ShaderOf(request))
        return CompletedLoadWork<LodMaterial>();
    const MaterialPtr material = request.materialToFill ? request.materialToFill : Material::Create(ShaderOf(request));
    const auto load = std::make_shared<Progress>(Progress{&loader, request, material, SlotsOf(loader.Helper, request)});
    LoadNextSlot(load);
    return load->work;
}

bool NeedsNoLoading(const LodResourceLoaderHelper& helper, const LodMaterialLoadParams& request) {
    return std::ranges::all_of(SlotsOf(helper, request), [](const Slot& slot) {
        return LodResourceCache::HasResource({slot.params.texture.name, slot.params.texture.lod, AssetKind::Texture});
    });
}

} // namespace Orvane::LodMaterialLoad
