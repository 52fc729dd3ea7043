/// The rating prompt's rules, as the server sends them and as they are kept.
#include "fuzz_input.h"
#include "online/json_document.h"
#include "online/rate_notification_center.h"

#include <nlohmann/json.hpp>

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Orvane::Service::RateNotificationCenter;
    const auto document = Orvane::Service::JsonDocument::Parse(Fuzzing::Text(data, size));
    if (!document.is_object())
        return 0;
    // A malformed document is refused with an exception, which the centre catches and logs.
    try {
        (void)RateNotificationCenter::ReadRules(document);
    } catch (const std::exception&) {
    }
    return 0;
}
