/// The tablet's, and so the desktop's, arrangement of the info panel: an accordion at the left in which the chosen
/// menu entry's page opens below its header while the previous one closes below its own, the fact strip at the top
/// right under the navigation bar, and the gallery as a strip of thumbnails along the bottom, on which the accordion
/// stands.
#pragma once

#include "mathlib/numeric/easing/animated_entity.h"
#include "views/info/info_layout.h"

namespace Orvane::Skyloom {

class GalleryHList;

class TabletAccordionLayout final : public InfoLayout {
public:
    /// This layout's parts of the panel's template.
    struct Parts {
        Handle<Control> accordionView, galleryScroller;
        Handle<GalleryHList> galleryHList;
    };
    explicit TabletAccordionLayout(const Parts& parts) : _parts(parts) {}

    Control& MenuContainer() const override { return *_parts.accordionView; }
    Control& ContentContainer() const override { return *_parts.accordionView; }
    GalleryList* Thumbnails() const override;
    bool ListsFacts() const override { return false; }
    bool TitleNamesItem() const override { return false; }

    void Init() override;
    void AdoptAtlas(Control& atlas) override;
    void Forget() override { _prevItem.clear(); }
    void Layout(Engine::Vector2 size, float progress, std::string_view selected) override;
    void LayOutMenu(std::string_view selected) override;
    Edges Covered(float barHeight, float factHeight, bool gallery) const override;
    void PlaceFacts(Control& facts, const Control& navigationBar, float progress) const override;
    void Choose(const std::string& name, std::string_view previous, Control* page) override;
    bool ShowGallery(bool any) override;

private:
    void SetSelectedControl(Control* control);

    const Parts _parts;
    /// The pages of the entry that opens and of the one that closes.
    Handle<Control> _controlSelected, _controlUnselected;
    /// The menu button whose page is closing; empty once the movement has ended.
    std::string _prevItem;
    /// Runs from 0 to 1 while one page opens and the other closes.
    MathLib::AnimatedFloat _switchAnimation;
};

} // namespace Orvane::Skyloom
