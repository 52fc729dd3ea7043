/*
 * Shows a button for each item, side by side across the holder, and reports the one clicked. Apply
 * hides the old buttons, then reuses or creates one for each index, so a button's place in
 * _buttons is its item's index. ButtonClick relies on that when it raises OnItemSelected.
 */
#include "ui/lists/sort_view.h"

#include "core/localization/localization.h"
#include "core/utils/scene_utils.h"
#include "ui/style/ui_utils.h"
#include "ui/text/sprite_text.h"

namespace Orvane::Interface {

void SortView::Apply(const std::vector<std::string>& items, int activeItem) {
    for (const Handle<CheckBox>& button : _buttons)
        button->SetActive(false);
    if (sortButtonLeftTemplate.empty() || sortButtonCenterTemplate.empty() || sortButtonRightTemplate.empty())
        return;

    Control& holder = safeZone ? *safeZone : *this;
    std::vector<SpriteText*> captions;
    float smallest = Engine::Mathf::INFINITE;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& look = i == 0                  ? sortButtonLeftTemplate
                                  : i + 1 == items.size() ? sortButtonRightTemplate
                                                          : sortButtonCenterTemplate;
        CheckBox& button = i < _buttons.size() ? *_buttons[i] : CreateButton(look, holder);
        // Equal shares: a holder 300 wide with three items gives buttons 100 wide, at 0, 100 and
        // 200.
        button.DesignSize = {holder.DesignSize.x / float(items.size()), holder.DesignSize.y};
        button.BorderMin.x = button.DesignSize.x * float(i);
        button.SetActive(true);
        button.SetOn(int(i) == activeItem);
        for (SpriteText* caption : button.Object().GetComponentsInChildren<SpriteText>(Engine::Inactive::Include)) {
            caption->SetText(Localization::Localize(items[i]));
            smallest = std::min(smallest, caption->RealCharacterSize());
            captions.push_back(caption);
        }
    }
    // The smallest size is known only once the last caption is measured, so it is given out in a
    // second pass.
    for (SpriteText* caption : captions)
        caption->SetBaseCharacterSize(smallest);
}

CheckBox& SortView::CreateButton(const std::string& templateName, Control& holder) {
    auto& button = Utils::CreateComponent<CheckBox>(templateName, &holder.Object());
    button.Object().SetActive(false);
    UIUtils::ColorizeRecursively(button.Object());
    button.OnButtonClick.Connect(*this, [this](Button& who) { ButtonClick(who); });
    return *_buttons.emplace_back(&button);
}

// The buttons change before the event is raised, so a handler finds the new state. A button that
// is not in _buttons turns them all off and raises -1.
void SortView::ButtonClick(Button& who) {
    int index = -1;
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        _buttons[i]->SetOn(_buttons[i] == &who);
        if (_buttons[i] == &who)
            index = int(i);
    }
    OnItemSelected.Raise(index);
}

} // namespace Orvane::Interface
