/*
 * Builds tappable rows from a description and turns a tap into a click sound followed by a named
 * controller action. The row and its optional right-hand button share one handler, so both trigger
 * the same action. The news row lets the simple one build first and then puts a counter in the
 * button's place, while the choice row derives its whole description from one name.
 */
#include "interface/menu/items/action_items.h"

#include "engine/base/log.h"
#include "interface/menu/menu_builder.h"
#include "interface/menu/menu_utils.h"
#include "ui/text/sprite_text.h"

namespace Orvane::Interface::Menu {
namespace {

constexpr int MAX_SHOWN_COUNT = 99;

std::string IconTemplate(const std::string& name) {
    return "Prefabs/Interface/Menu/Icons/" + name;
}

} // namespace

bool SimpleMenuItem::IsIconAvailable(const std::string& iconName) {
    return Engine::Scene::HasTemplate(IconTemplate(iconName));
}

void SimpleMenuItem::Click() const {
    Controller().PlayClick();
    Controller().PerformAction(_description.action, _description.parameter);
}

Control& SimpleMenuItem::Build() {
    const auto click = [this](Button&) { Click(); };
    _row = &MenuBuilder::Create<ListItem>("ListItem", List());
    _row->SetText(MenuUtils::Localize(_description.text));
    _row->OnButtonClick.Connect(*this, click);
    if (!_description.textColorTag.empty())
        _row->SetTextColorTag(_description.textColorTag);
    if (!_description.icon.empty())
        AddIcon();
    if (!_description.button.empty()) {
        auto& button = MenuBuilder::Create<Button>("Buttons/" + _description.button);
        button.OnButtonClick.Connect(*this, click);
        _row->SetRight(&button);
    }
    return *_row;
}

// When nothing can be instantiated the error is logged, and the empty holder still takes the row's
// left place.
void SimpleMenuItem::AddIcon() const {
    Control& holder = MenuBuilder::Create("Menu/Icons/Icon");
    const std::string path = IconTemplate(_description.icon);
    if (!Engine::Scene::Instantiate(path, &holder.Object()))
        Engine::Log::Error("LOADING ERROR: {} exception: there is no such template", path);
    _row->SetLeft(&holder);
}

// The count is stored before the counter is checked, so a number that arrives before the row
// exists is kept, and Build replays it.
void NewsFeedMenuItem::OnUpdateNewsCount(int count) {
    _newItemsCount = count;
    if (!_counter)
        return;
    // 99 is shown as "99" and 100 as "99+"; zero hides the counter.
    _counter->SetText(count > MAX_SHOWN_COUNT ? "99+" : std::to_string(count));
    _counter->SetActive(count > 0);
}

Control& NewsFeedMenuItem::Build() {
    Control& row = SimpleMenuItem::Build();
    if (Control* button = _row->Right())
        button->Object().Destroy();
    _counter = &MenuBuilder::Create<SpriteText>("NewsFeed/MenuItemCounter");
    _row->SetRight(_counter);
    OnUpdateNewsCount(_newItemsCount);
    return row;
}

// Without a matching icon template the icon stays empty, and Build then skips AddIcon instead of
// logging an error.
ChoiceMenuItem::ChoiceMenuItem(const std::string& name)
    : SimpleMenuItem(
          {.text = name, .icon = IsIconAvailable(name) ? name : "", .button = "ChildButton", .action = "Open" + name}) {
}

void ChoiceMenuItem::Update() {
    _row->SetText(Controller().GetString(Name()));
    _row->SetComment(Controller().GetString(Name() + "Comment"));
}

} // namespace Orvane::Interface::Menu
