/// The server alerts' documents: a message as it is downloaded and kept, read for its form, and the kept list of them.
#include "fuzz_input.h"
#include "online/json_document.h"
#include "online/server_notification_center.h"

#include <nlohmann/json.hpp>

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Orvane::Service::Json;
    using Orvane::Service::ServerNotificationCenter;
    const Json document = Orvane::Service::JsonDocument::Parse(Fuzzing::Text(data, size));
    const auto read = [](const Json& json) {
        // A malformed message is refused with an exception, which the centre catches and logs.
        try {
            (void)ServerNotificationCenter::ParseForm(json);
        } catch (const std::exception&) {
        }
    };
    read(document);
    if (document.is_array())
        for (const Json& member : document)
            read(member);
    return 0;
}
