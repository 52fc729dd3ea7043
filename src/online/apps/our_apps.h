/// The maker's apps that the menu offers: those with an icon of which no edition is installed, shuffled once a run.
#pragma once

#include "online/apps/app_info.h"

namespace Orvane::Service::Apps::OurApps {

/// Null outside the list.
const AppInfo* GetAppInfo(int index);

/// Makes what this file keeps for a run; the run's list calls it.
void MakeOurAppsParts();

} // namespace Orvane::Service::Apps::OurApps
