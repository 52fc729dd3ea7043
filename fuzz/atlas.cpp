/// A body's atlas: its binary features and categories files, and the source text that the bake converts. The same
/// input is read as each of the three.
#include "fuzz_input.h"
#include "scene/bodies/atlas/location_converter.h"

#include <exception>

namespace Atlas = Orvane::Space::Planets::LocationConverter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = Fuzzing::WriteScratch("input.bin", {data, size});
    try {
        (void)Atlas::LoadFeaturesBinary(file);
    } catch (const std::exception&) {
    }
    try {
        (void)Atlas::LoadCategoriesBinary(file);
    } catch (const std::exception&) {
    }
    try {
        (void)Atlas::ParseDataText(Fuzzing::Text(data, size), "input.csv");
    } catch (const std::exception&) {
    }
    return 0;
}
