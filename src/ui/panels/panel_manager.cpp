/*
 * Maps each registered panel class to its template and its instance, and makes the instance when
 * Load first needs it. A loaded panel starts inactive, joins the list that the state queries and
 * group calls walk, and has its events passed on by Watch. Registration must come before loading.
 * Once a panel is gone its handle reads as null, and the next Load makes a new one.
 */
#include "ui/panels/panel_manager.h"

#include "core/device/orientation.h"
#include "core/diagnostics/type_name.h"
#include "ui/style/ui_utils.h"
#include "ui/usage_reports.h"

#include <algorithm>

namespace Orvane::Interface {

void PanelManager::OnCreate() {
    if (Orientation* orientation = Orientation::Instance())
        orientation->OrientationChanged.Connect(*this, [this] { UpdatePanels(); });
}

void PanelManager::Register(const std::type_info& type, std::string path, Finder find) {
    if (!_panels.try_emplace(type, Entry{std::move(path), find}).second)
        throw std::invalid_argument("the panel " + ShortTypeName(type) + " is registered already");
}

Panel* PanelManager::Find(const std::type_info& type) const {
    const auto found = _panels.find(type);
    return found == _panels.end() ? nullptr : found->second.panel.Get();
}

Panel& PanelManager::Load(const std::type_info& type) {
    if (Panel* loaded = Find(type))
        return *loaded;
    const auto found = _panels.find(type);
    if (found == _panels.end())
        throw std::invalid_argument("the panel " + ShortTypeName(type) + " is not registered");
    Entry& entry = found->second;

    SceneObject* root =
        Engine::Scene::Instantiate("Prefabs/Interface/" + entry.path, parentNode ? parentNode.Get() : &Object());
    Panel* panel = root ? entry.find(*root) : nullptr;
    if (!panel) {
        // The template exists but its root lacks the component, so the fresh copy is taken out of
        // the scene before the throw.
        if (root)
            root->DestroyImmediate();
        throw std::invalid_argument("there is no template \"" + entry.path + "\" with a " + ShortTypeName(type));
    }
    if (root->LocalPosition().z == 0)
        root->SetLocalPosition(Engine::Vector3::From(root->LocalPosition().XY(), PANEL_Z));
    UIUtils::ChangeStyleRecursively(*root);
    root->SetActive(false);
    entry.panel = panel;
    _panelList.emplace_back(panel);
    OnPanelLoaded.Raise(*panel);
    Watch(*panel);
    return *panel;
}

void PanelManager::Watch(Panel& panel) {
    // This is the panel's most derived class. The lambdas copy the name, because this local is
    // gone by the time they run.
    const std::string name = ShortTypeName(typeid(panel));
    panel.OnWillOpen.Connect(*this, [this, name](Panel& who) {
        UsageReports::Instance().LogEvent.Raise("Screen", "Open", name, true);
        OnPanelWillOpen.Raise(who);
        UsageReports::Instance().LogScreen.Raise(name);
    });
    panel.OnDidOpen.Connect(*this, [this](Panel& who) { OnPanelDidOpen.Raise(who); });
    panel.OnWillClose.Connect(*this, [this, name](Panel& who) {
        UsageReports::Instance().LogEvent.Raise("Screen", "Close", name, true);
        OnPanelWillClose.Raise(who);
    });
    panel.OnDidClose.Connect(*this, [this](Panel& who) { OnPanelDidClose.Raise(who); });
}

// A null `except` leaves nothing out, so asking for all but a class that is not loaded covers the
// whole list.
bool PanelManager::IsAny(PanelState state, const Panel* except) const {
    return std::ranges::any_of(_panelList,
                               [&](const Panel* panel) { return panel && panel != except && panel->State == state; });
}

std::vector<Handle<Panel>> PanelManager::Panels() const {
    std::vector<Handle<Panel>> alive = _panelList;
    std::erase_if(alive, [](const Panel* panel) { return !panel; });
    return alive;
}

void PanelManager::CloseAll() const {
    for (const Handle<Panel>& panel : Panels())
        panel->Close();
}

void PanelManager::UpdatePanels() const {
    // Closed panels are passed over because WillOpen sizes them when they open.
    for (const Handle<Panel>& panel : Panels())
        if (!panel->IsClosed())
            panel->InitSize();
}

// A panel that is still opening is on screen, and is what the key is meant for.
bool PanelManager::OnBackButtonPressed() const {
    // Taken before the loop: the default handler starts closing the panel, which would then no
    // longer count as open.
    const bool anyOpen = IsAnyOpened() || IsAnyOpening();
    // Handle and state are tested at each turn, since an earlier panel's handler may have
    // destroyed or closed this one.
    for (const Handle<Panel>& panel : Panels())
        if (panel && (panel->IsOpened() || panel->IsOpening()))
            panel->OnBackButtonPressed();
    return anyOpen;
}

void PanelManager::OnOpenCloseProgressChanged(float progress, Panel& panel) {
    OpenCloseProgressChanged.Raise(*this, progress, panel);
}

} // namespace Orvane::Interface
