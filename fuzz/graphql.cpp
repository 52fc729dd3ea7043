/// The GraphQL server's answers, taken as the query pool takes them and handed to the advert units' reader, as the
/// advert loader asks for its channel.
#include "fuzz_input.h"
#include "online/adcore/ad_core.h"
#include "online/graphql/query.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Orvane::Service;
    using namespace Orvane::Service::Core::GraphQL;
    const QueryRequest request("channel", "channel", [](QueryRequest::Status status, const Json& json) {
        if (status == QueryRequest::Status::Complete)
            (void)AdCore::AdParser::ParseAdUnits(json);
    });
    QueryPool::QueryCompletion(request, Query::Status::Complete, std::string(Fuzzing::Text(data, size)));
    return 0;
}
