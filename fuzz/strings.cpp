/// The translation tables (".strings").
#include "core/localization/string_list.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const Orvane::StringList list = Orvane::StringList::Read(Fuzzing::Text(data, size));
        // Every key that iteration yields must also be found by lookup; a miss aborts, because a
        // std::exception would be swallowed below as refused input.
        for (const auto& [key, value] : list)
            if (list.TryGetValue(key) == nullptr)
                std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}
