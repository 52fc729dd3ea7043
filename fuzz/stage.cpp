/// The guided movies' stage files: the object tree, the materials and the authored clip.
#include "fuzz_input.h"
#include "movies/stage/stage_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)Orvane::Skyloom::Movies::ReadStage(Fuzzing::Text(data, size), "input.json");
    return 0;
}
