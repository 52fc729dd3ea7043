/// A light without shadows or fall-off. A renderer is lit by the first enabled light whose mask has its layer.
#pragma once

#include "engine/base/color.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class Light final : public Component {
public:
    /// A directional light shines along its object's +Z.
    enum class Type { Directional, Point };

    explicit Light(Type lightType = Type::Directional) : type(lightType) {}

    /// The light that reaches everything; black at first.
    static Color Ambient();
    static void SetAmbient(Color ambient);

    Type type;
    Color color = Color::White();
    float intensity = 1;
    LayerMask cullingMask = Layers::ALL;

private:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Light>(*this); }
};

} // namespace Engine
