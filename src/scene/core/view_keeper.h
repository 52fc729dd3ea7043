/// Takes the scene's view down as a SavedView and puts it back: for the preferences, and from the bookmarks.
#pragma once

#include "scene/core/saved_view.h"

#include <filesystem>

namespace Orvane::Skyloom {

class SolarSystem;

class ViewKeeper {
public:
    explicit ViewKeeper(SolarSystem& scene) : _scene(scene) {}

    /// A body must be selected.
    SavedView SaveCurrentState() const;
    /// Changes nothing, and answers false, when the view's body is unknown or its element set unusable.
    bool LoadCurrentState(const SavedView& view);

    void SaveStateToSettings() const;
    /// A view that cannot be applied is logged and counts as absent.
    bool LoadStateFromSettings();
    /// From "Bookmarks/<id>.txt". Unlike the start of the scene, this leaves the clock at the view's date and speed.
    bool LoadBookmark(const std::string& id);

    /// Writes the view, under a line with its name, to the first free "bookmarks/bookmarkNNN.txt" of the documents.
    void SaveBookmark() const;
    static std::filesystem::path GetDocumentsPath();

private:
    bool LoadText(std::string_view text, std::string_view source);

    SolarSystem& _scene;
};

} // namespace Orvane::Skyloom
