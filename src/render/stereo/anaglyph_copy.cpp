/*
 * Set builds or removes the pair of meshes, LateUpdate copies the left one's material, mesh and
 * enabled state to the right one each frame, and OnDestroy gives the left material its plain
 * shader back.
 */
#include "render/stereo/anaglyph_copy.h"

using namespace Engine;

namespace Orvane {
namespace {

// Makes "Star_L" into "Star" and leaves "Star" alone, so a suffix is not added to a name that
// already has one.
std::string PlainName(const Shader& shader) {
    const std::string& name = shader.Name();
    return name.ends_with("_L") ? name.substr(0, name.size() - 2) : name;
}

} // namespace

void AnaglyphCopy::Set(SceneObject* object, bool anaglyph) {
    if (!object || anaglyph == (object->GetComponent<AnaglyphCopy>() != nullptr))
        return;
    if (!anaglyph) {
        auto& copy = *object->GetComponent<AnaglyphCopy>();
        // The right child goes first, since the handle to it lives in the component destroyed
        // below.
        copy._right->Object().DestroyImmediate();
        object->SetLayer(0);
        copy.DestroyImmediate();
        return;
    }
    SceneObject& right = object->AddChild(object->Name() + "Right");
    object->SetLayer(LEFT_LAYER);
    right.SetLayer(RIGHT_LAYER);
    auto& copy = object->AddComponent<AnaglyphCopy>();
    copy._left = object->GetComponent<MeshRenderer>();
    copy._right = &right.AddComponent<MeshRenderer>(nullptr, Material::Create(ShaderPtr()));
}

void AnaglyphCopy::LateUpdate() {
    const MaterialPtr& left = _left->SharedMaterial();
    if (!left || !left->GetShader())
        return;
    // True on the first frame and whenever other code gives the material another shader; the
    // variants are then looked up anew.
    if (left->GetShader() != _leftShader) {
        const std::string name = PlainName(*left->GetShader());
        _leftShader = Shader::Find(name + "_L");
        _rightShader = Shader::Find(name + "_R");
        if (_leftShader)
            left->SetShader(_leftShader);
    }
    Material& right = *_right->SharedMaterial();
    // The assignment brings the left shader along with the other properties, so the right one has
    // to be set after it, every frame.
    right = *left;
    right.SetShader(_rightShader);
    _right->SetSharedMesh(_left->SharedMesh());
    _right->SetEnabled(_left->Enabled());
}

void AnaglyphCopy::OnDestroy() {
    if (const MaterialPtr material = _left ? _left->SharedMaterial() : nullptr; material && material->GetShader())
        material->SetShader(Shader::Find(PlainName(*material->GetShader())));
}

} // namespace Orvane
