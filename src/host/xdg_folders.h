/// Where the app's files are on a desktop, after the XDG Base Directory convention.
#pragma once

#include "engine/host/host.h"

namespace Desktop {

std::filesystem::path HomeFolder();
/// $XDG_CONFIG_HOME.
std::filesystem::path ConfigHome();
/// As "user-dirs.dirs" names it, or else "Pictures" in the home folder.
std::filesystem::path PicturesFolder();
/// Creates the writable folders. Throws when the packaged data is not in "../share/skyloom" beside the executable.
Engine::Folders FindFolders();

} // namespace Desktop
