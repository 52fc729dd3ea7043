/// PNG and JPEG pictures, as the engine decodes every picture file and download.
#include "engine/resources/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto image = Engine::Image::Decode({data, size}))
        (void)image->EncodePng();
    return 0;
}
