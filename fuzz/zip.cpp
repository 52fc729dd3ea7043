/// Downloaded zip archives: checked, unpacked into a folder, and one entry read into memory.
#include "loading/archives/zip.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto source = Fuzzing::WriteScratch("input.zip", {data, size});
    const auto folder = Fuzzing::ScratchFolder() / "unpacked";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    try {
        (void)Orvane::Zip::TestArchive(source, 1 << 20);
        Orvane::Zip::ExtractFiles(source, folder, 1 << 20);
    } catch (const std::exception&) {
    }
    try {
        (void)Orvane::Zip::ReadEntry(source, "a", 1 << 20);
    } catch (const std::exception&) {
    }
    // Nothing lands outside the folder it was unpacked into.
    for (const auto& entry : std::filesystem::directory_iterator(Fuzzing::ScratchFolder()))
        if (const auto name = entry.path().filename(); name != "input.zip" && name != "unpacked")
            std::abort();
    return 0;
}
