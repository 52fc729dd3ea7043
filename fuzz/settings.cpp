/// The user's settings file, read through its public entry point.
#include "engine/host/settings.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Engine::Settings settings = Engine::Settings::Load(Fuzzing::WriteScratch("settings.json", {data, size}));
    (void)settings.Text("window.title");
    (void)settings.Number("window.width");
    (void)settings.Flag("window.fullscreen");
    return 0;
}
