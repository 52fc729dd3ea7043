/// Small routines on renderers and cameras.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"

namespace Orvane::Utils {

/// Visits the materials of every renderer in a subtree, inactive ones included, after giving each its own copies.
void UpdateMaterialRecursively(const Engine::SceneObject& root, const std::function<void(Engine::Material&)>& action);
/// The same without copying: a change shows wherever the material is used.
void UpdateSharedMaterialRecursively(const Engine::SceneObject& root,
                                     const std::function<void(Engine::Material&)>& action);

/// The pixels that cover the bounds of the object's renderer, plus a border, cut to the camera's size.
Engine::Rect GetObjectScreenRect(const Engine::SceneObject& object, const Engine::Camera& camera, float border = 0);

enum class RenderTextureFormat { ARGB32, ARGBHalf, ARGBFloat };

/// Whether drawing into that format really works, tried once. The engine offers only ARGB32.
bool SupportsRenderTextureFormat(RenderTextureFormat format);

/// Makes what this file keeps for a run; the run's list calls it.
void MakeRenderUtilsParts();

} // namespace Orvane::Utils
