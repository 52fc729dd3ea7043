/// The atlas page of the info panel: the selected body's categories of surface features, a category's features after
/// a sideways slide, and a search field that finds features by the start of a word. Choosing a feature turns the body
/// to it. The info panel makes the page from TEMPLATE, calls Prepare whenever it opens on a body with an atlas, and
/// closes its slide-out page when FeatureChosen is raised, so that the body can be seen.
#pragma once

#include "mathlib/numeric/easing/animated_entity.h"
#include "ui/control.h"
#include "views/atlas/atlas_list.h"

namespace Orvane::Interface {
class ClippingPanel;
class EditText;
class SpriteText;
} // namespace Orvane::Interface

namespace Orvane::Skyloom {

class AtlasView final : public Interface::Control {
public:
    static constexpr const char* TEMPLATE = "Prefabs/AtlasView";
    static constexpr float SLIDE_SECONDS = 0.25f;
    static void RegisterTemplates();

    /// With the index of the chosen feature in the body's feature table, once the body has begun to turn.
    Engine::Event<int> FeatureChosen;

    AtlasProvider& Provider() { return _atlasProvider; }
    AtlasList& CommonList() const { return *_commonList; }
    AtlasList& ChildList() const { return *_childList; }

    /// Back to the categories at once, with the lists emptied and the search cleared.
    void Prepare();
    void OpenGroup(int section, int index);
    void CloseChild();
    void ScrollToStart() const;
    /// From 0, the categories or results in place, to 1, the open category's features in place.
    float Shift() const { return _shift; }
    void SetShift(float shift);
    bool IsProcessingAnimation() const { return _shiftAnimation.Processing(); }

private:
    static void Build(Engine::SceneObject& root);

    void OnCreate() override;
    void Update() override;
    void OnEnableImplOrvane() override;
    void OnDisableImplOrvane() override;

    void OnReset() const;
    void OnSearchTextChanged(const std::string& text);
    void OnShiftFinish();
    /// Shows or hides the search field's keyboard.
    void ChangeState(bool visible) const;

    Engine::Handle<AtlasList> _childList, _commonList;
    Engine::Handle<Interface::ClippingPanel> _listClippingPanel;
    Engine::Handle<Control> _editBar, _navigationBar, _nothingFound;
    Engine::Handle<Interface::EditText> _editText;
    Engine::Handle<Interface::SpriteText> _navigationTitle;
    AtlasProvider _atlasProvider;
    MathLib::AnimatedFloat _shiftAnimation;
    float _shift = 0;
};

} // namespace Orvane::Skyloom
