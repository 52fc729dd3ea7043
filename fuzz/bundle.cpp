/// Scene bundles (".engine3d"), read and checked whole as the app reads them before building anything from them.
#include "fuzz_input.h"
#include "loading/bundles/bundle_contents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = Fuzzing::WriteScratch("input.engine3d", {data, size});
    try {
        (void)Orvane::BundleContents::Read(file);
    } catch (const std::exception&) {
    }
    return 0;
}
