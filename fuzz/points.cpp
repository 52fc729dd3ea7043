/// The packaged point files of the stars and the Milky Way.
#include "scene/sky/points_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)Orvane::Skyloom::PointsManager::ReadBinaryPoints({data, size}, Engine::Quaternion::Identity(), 1e3f);
    return 0;
}
