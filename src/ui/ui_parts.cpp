#include "ui/ui_parts.h"

#include "ui/count_instance_control.h"
#include "ui/hardware_input_manager.h"
#include "ui/input_root.h"
#include "ui/mouse_manager.h"
#include "ui/panels/panel.h"
#include "ui/style/styles.h"
#include "ui/usage_reports.h"
#include "ui/web/local_html.h"
#include "ui/web/page_loader.h"

namespace Orvane::Interface {

void MakeUiParts() {
    // The usage reports before the platform's start, which connects them to the analytics.
    Engine::Application::Make<UsageReports>();
    MakeCountInstanceControlParts();
    MakeStylesParts();
    MakePanelParts();
    // The input's parts: what the last pump saw, the keys and the pointers.
    InputRoot::MakeInputRootParts();
    HardwareInputManager::MakeHardwareInputManagerParts();
    MouseManager::MakeMouseManagerParts();
    LocalHtmlWebViewExtensions::MakeLocalHtmlParts();
    MakePageLoaderParts();
}

} // namespace Orvane::Interface
