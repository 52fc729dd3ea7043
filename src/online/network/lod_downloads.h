/// Lets a level-of-detail loader, which lies in a lower layer, fetch its downloadable sources from the content server.
#pragma once

namespace Orvane {

class LodResourceLoader;

void ConnectLodDownloads(LodResourceLoader& loader);

} // namespace Orvane
