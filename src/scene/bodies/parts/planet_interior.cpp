/*
 * Builds a cut-away beside the globe, swaps the globe's own material onto its outside, and runs
 * one clip forwards to open it and backwards to close it. Open and BeginClosing only set the
 * clip's direction; Update, called each frame, notices when the backward run has reached the start
 * and destroys the object.
 */
#include "scene/bodies/parts/planet_interior.h"

#include "core/state/states.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "render/stereo/anaglyph_copy.h"

using namespace Engine;

namespace Orvane::Skyloom {

void PlanetInterior::Open(const std::string& bodyName, const SceneObject& surface, const MaterialPtr& surfaceMaterial) {
    // Reopened while still closing, the same cut-away is kept and its clip turned forwards again.
    if (!_cutAway) {
        _cutAway = Scene::Instantiate("PlanetSection/" + bodyName + "/dissection", surface.Parent());
        if (!_cutAway)
            return;
        // The scale is copied only here, while Update renews the rotation; both are local, which
        // fits because the two objects share a parent.
        _cutAway->SetLocalScale(surface.LocalScale());
        _cutAway->SetLocalRotation(surface.LocalRotation());
        for (MeshRenderer* part : _cutAway->GetComponentsInChildren<MeshRenderer>()) {
            // A part may leave a sub-mesh without a material, as the inside leaves the outside.
            for (int i = 0; i < part->MaterialCount(); ++i)
                if (const MaterialPtr& material = part->SharedMaterial(i);
                    material && material->Name().find("Outer") != std::string::npos)
                    part->SetSharedMaterial(surfaceMaterial, i);
            AnaglyphCopy::Set(&part->Object(), States::IsAnaglyphDisplayMode());
        }
        _animation = _cutAway->GetComponent<Animation>();
    }
    AnimationState* state = _animation ? _animation->State(CLIP) : nullptr;
    if (!state)
        return;
    state->speed = 1;
    _animation->Play(CLIP);
}

void PlanetInterior::BeginClosing() {
    // A cut-away without its clip has nothing to play backwards.
    if (!_animation || !_animation->State(CLIP))
        return Close();
    AnimationState& state = *_animation->State(CLIP);
    // A clip that has stopped is put at its end, or Update could find time 0 and close at once.
    // One still opening turns back from where it is: 0.4 seconds in, it takes 0.4 to close.
    if (!state.playing)
        state.SetNormalizedTime(1);
    state.speed = -1;
    _animation->Play(CLIP);
}

void PlanetInterior::Update(const SceneObject& surface) {
    if (!_cutAway)
        return;
    _cutAway->SetLocalRotation(surface.LocalRotation());
    // The speed is tested too, since an opening clip also starts at time 0.
    if (const AnimationState* state = _animation ? _animation->State(CLIP) : nullptr;
        state && state->speed < 0 && state->time <= 0)
        Close();
}

// The handles are not reset here, so IsInteriorOn relies on them reading null once the object is
// destroyed.
void PlanetInterior::Close() {
    if (_cutAway)
        _cutAway->DestroyImmediate();
}

} // namespace Orvane::Skyloom
