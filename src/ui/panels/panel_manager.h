/// Loads a scene's panels when they are first asked for, one of each class, and passes on their events and the back
/// key. Panels are not stacked: each opens and closes on its own. Faults of configuration throw.
#pragma once

#include "ui/panels/panel.h"

#include <map>
#include <typeindex>

namespace Orvane::Interface {

class PanelManager : public Engine::Component {
public:
    /// A panel whose template leaves its z at 0 is put here, in front of the scene's other controls.
    static constexpr float PANEL_Z = -100;

    /// Where the panels go; the manager's own object when null.
    Handle<SceneObject> parentNode;

    Event<Panel&> OnPanelLoaded, OnPanelWillOpen, OnPanelDidOpen, OnPanelWillClose, OnPanelDidClose;
    Event<PanelManager&, float, Panel&> OpenCloseProgressChanged;

    /// `path` is the template's name after "Prefabs/Interface/".
    template <class T>
    void RegisterPanel(std::string path) {
        Register(typeid(T), std::move(path), [](const SceneObject& root) -> Panel* { return root.GetComponent<T>(); });
    }
    template <class T>
    T* GetPanel(bool load) {
        return static_cast<T*>(load ? &Load(typeid(T)) : Find(typeid(T)));
    }
    template <class T>
    void Open() {
        Load(typeid(T)).Open();
    }
    template <class T>
    void Close() {
        Load(typeid(T)).Close();
    }
    template <class T>
    bool IsOpen() const {
        const Panel* panel = Find(typeid(T));
        return panel && panel->IsOpened();
    }
    template <class T>
    bool IsAnyOpenExceptOne() const {
        return IsAny(PanelState::Opened, Find(typeid(T)));
    }
    template <class T>
    bool IsAnyOpeningExceptOne() const {
        return IsAny(PanelState::Opening, Find(typeid(T)));
    }

    /// A panel that is still opening or closing does not count as opened.
    bool IsAnyOpened() const { return IsAny(PanelState::Opened); }
    bool IsAnyOpening() const { return IsAny(PanelState::Opening); }
    bool IsAnyClosing() const { return IsAny(PanelState::Closing); }
    bool IsAnyAnimating() const { return IsAnyOpening() || IsAnyClosing(); }
    /// The loaded ones, in the order of loading.
    std::vector<Handle<Panel>> Panels() const;
    /// The same without a copy, with the handles of panels that are gone among them.
    const std::vector<Handle<Panel>>& AllPanels() const { return _panelList; }

    void CloseAll() const;
    /// Sizes the panels that are not closed again; done whenever the screen's size changes.
    void UpdatePanels() const;
    /// Offers the key to every open panel, and answers whether there was one.
    bool OnBackButtonPressed() const;
    virtual void OnOpenCloseProgressChanged(float progress, Panel& panel);

protected:
    void OnCreate() override;

private:
    using Finder = Panel* (*)(const SceneObject& root);

    struct Entry {
        std::string path;
        Finder find = nullptr;
        Handle<Panel> panel;
    };

    void Register(const std::type_info& type, std::string path, Finder find);
    Panel* Find(const std::type_info& type) const;
    Panel& Load(const std::type_info& type);
    void Watch(Panel& panel);
    bool IsAny(PanelState state, const Panel* except = nullptr) const;

    std::map<std::type_index, Entry> _panels;
    std::vector<Handle<Panel>> _panelList;
};

} // namespace Orvane::Interface
