/// One of the info panel's two arrangements of its menu and its content, chosen by the device: it owns the parts that
/// only it has, moves them with the panel's open progress and brings in the content of the chosen menu item. The panel
/// keeps what both share: the navigation bar, the pages, the text of the fact strip and the picture viewer.
///
/// Sizes and borders are a control's `DesignSize`, `BorderMin` and `BorderMax`, in points. Main thread only.
#pragma once

#include "engine/base/handle.h"
#include "ui/control.h"

#include <map>
#include <string>
#include <string_view>

namespace Orvane::Skyloom {

class GalleryList;

class InfoLayout : public Engine::Tracked {
public:
    /// Points covered at each edge of the screen.
    struct Edges {
        float left = 0, right = 0, bottom = 0, top = 0;
    };
    using Control = Interface::Control;
    template <class T>
    using Handle = Engine::Handle<T>;
    /// The menu buttons to stack, keyed by their item's place among the available items.
    using MenuButtons = std::map<int, Handle<Control>>;

    /// Seconds of every slider and accordion movement.
    static constexpr float ANIMATION_DURATION = 0.3f;
    /// Of a menu entry, in points.
    static constexpr float MENU_HEADER_HEIGHT = 48;

    InfoLayout() = default;
    InfoLayout(const InfoLayout&) = delete;
    InfoLayout& operator=(const InfoLayout&) = delete;
    virtual ~InfoLayout() = default;

    /// Holds the "Menu" + item buttons.
    virtual Control& MenuContainer() const = 0;
    /// Holds the four pages and the atlas page.
    virtual Control& ContentContainer() const = 0;
    /// This layout's thumbnails; null without them.
    virtual GalleryList* Thumbnails() const = 0;
    /// The short facts are an entry of the menu, rather than a strip of their own beside it.
    virtual bool ListsFacts() const = 0;
    /// The title names the chosen item as well as the object, since the menu shows only icons.
    virtual bool TitleNamesItem() const = 0;

    /// At the panel's creation, once the template's parts have their sizes.
    virtual void Init() {}
    /// Once, with the atlas page made under the content container.
    virtual void AdoptAtlas(Control& atlas) = 0;
    /// At every opening of the panel, before the first item is chosen.
    virtual void Reset() {}
    /// The panel has closed: nothing is chosen any more.
    virtual void Forget() {}

    /// Each frame while the panel is active: `size` is the panel's in points, `progress` its open progress (0 closed,
    /// 1 open), `selected` the name of the chosen menu button.
    virtual void Layout(Engine::Vector2 size, float progress, std::string_view selected) = 0;
    /// Stacks the menu buttons in the order of their keys, from the top of their container.
    virtual void LayOutMenu(std::string_view selected) = 0;
    /// What the open panel covers when it has just opened, with a navigation bar and a fact strip of these heights
    /// and, if `gallery`, the strip of thumbnails. The scene frames the body in the rest.
    virtual Edges Covered(float barHeight, float factHeight, bool gallery) const = 0;
    /// Places the fact strip, whose height the panel has set, below or beside `navigationBar`.
    virtual void PlaceFacts(Control& facts, const Control& navigationBar, float progress) const = 0;

    /// The menu button `name` was pressed while `previous` was chosen (empty for the first choice after opening);
    /// `page` is the atlas page for "MenuAtlas", else the web page of the name.
    virtual void Choose(const std::string& name, std::string_view previous, Control* page) = 0;
    /// The chosen button was pressed again.
    virtual void ChooseAgain() {}
    /// False while the pages are out of view, so that they can be switched off.
    virtual bool ShowsPages() const { return true; }
    /// The provider has a gallery list, with pictures or not. True when the gallery is a menu entry of this layout,
    /// so that the panel must rebuild its menu.
    virtual bool ShowGallery(bool any) = 0;

    void SetMenuButtons(MenuButtons buttons) { _menuButtons = std::move(buttons); }

protected:
    const MenuButtons& Buttons() const { return _menuButtons; }

private:
    MenuButtons _menuButtons;
};

} // namespace Orvane::Skyloom
