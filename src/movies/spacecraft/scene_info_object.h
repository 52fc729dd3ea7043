/// What the info panel says of a spacecraft scene's subject: its texts are keyed by the scene's name.
#pragma once

#include "engine/scene/component.h"
#include "scene/bodies/i_info_object.h"

namespace Orvane::Skyloom::Spacecraft {

class SceneInfoObject final : public Engine::Component, public IInfoObject {
public:
    /// Such as "Scene02": the texts are "info_scene02" and "Scene02_object".
    std::string sceneName;
    /// Such as "LunarModule": the gallery's folder.
    std::string objectName;

    /// `sceneName` with its first letter in lower case.
    std::string ObjectTag() const override;
    /// `objectName` with its first letter in upper case.
    std::string GalleryTag() const override;
    /// Localized once, from the table "name".
    std::string Title() const override;
    void ClearTitle() { title.clear(); }
    std::string ParentName() const override { return {}; }
    std::vector<std::string> GetFactsIdentifiers() const override;
    std::string GetFiguresKind() const override { return {}; }
    std::optional<std::string> GetValueForKey(std::string_view) const override { return std::nullopt; }
    bool AtlasAvailability() const override { return false; }

private:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SceneInfoObject>(*this); }

    mutable std::string title;
};

} // namespace Orvane::Skyloom::Spacecraft
