/*
 * Makes the run-long state of the adverts panel, the launcher and the menu utilities, in that
 * order.
 */
#include "interface/interface_parts.h"

#include "interface/ads_panel.h"
#include "interface/launcher.h"
#include "interface/menu/menu_utils.h"

namespace Orvane::Skyloom {

void MakeInterfaceParts() {
    Interface::MakeAdsPanelParts();
    Launcher::MakeLauncherParts();
    Interface::Menu::MenuUtils::MakeMenuUtilsParts();
}

} // namespace Orvane::Skyloom
