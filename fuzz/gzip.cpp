/// Downloaded gzip files, unpacked as the extractor does.
#include "fuzz_input.h"
#include "loading/archives/zip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto source = Fuzzing::WriteScratch("input.gz", {data, size});
    try {
        Orvane::Zip::UnzipFile(source, Fuzzing::ScratchFolder() / "output", 1 << 20);
    } catch (const std::exception&) {
    }
    return 0;
}
