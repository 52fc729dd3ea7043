/// Posts GraphQL documents and hands back each answer, classified, to the request that asked for it. A document is a
/// template whose placeholders, "$name^" for a text and "$name[]^" for a list, are filled just before it is sent.
/// Every filled-in text is escaped as the inside of a JSON string, and a list's elements become JSON strings, so a
/// value can never change the document around it. Each post is one request with one outcome: no queue, cache or
/// retry. Main thread only.
#pragma once

#include "engine/scene/routine.h"
#include "online/graphql/service_states.h"
#include "online/json_document.h"

#include <functional>
#include <map>
#include <optional>

namespace Orvane::Service::Core::GraphQL {

using HeaderTable = std::vector<std::pair<std::string, std::string>>;

class Query {
public:
    /// The largest answer read; a longer one counts as a failed request.
    static constexpr std::size_t MAX_ANSWER = std::size_t{4} << 20;

    struct QueryData {
        std::map<std::string, std::string, std::less<>> Variable;
        std::map<std::string, std::vector<std::string>, std::less<>> Array;
    };
    enum class Status { Complete = 0, Error = 1 };
    /// The body as text for Complete, none for Error.
    using QueryCompletion = std::function<void(Status status, std::optional<std::string> data)>;

    Query();

    /// Answers whether the post was sent: a placeholder without a value, or a "Content-Type" in `header`, refuses it
    /// with a logged error, and then no completion is called.
    bool Post(const std::string& details, const QueryData& data, const std::string& url, const HeaderTable* header,
              QueryCompletion completion);
    bool Post(const std::string& postData, const std::string& url, const HeaderTable* header,
              QueryCompletion completion);

    /// None when a placeholder has no value.
    static std::optional<std::string> QuerySorter(std::string_view query, const QueryData& data);
    static std::string ArraySorter(std::string_view theArray, const QueryData& data);
    /// A text as the inside of a JSON string: quotes, backslashes and control characters escaped.
    static std::string Escape(std::string_view text);
    static std::string CleanupRequestQuery(std::string query);
};

class QueryRequest {
public:
    enum class Status { Complete = 0, ConnectionError = 1, ParseDataError = 2, DataError = 3 };
    /// The JSON is null when there is none.
    using ParseQueryDelegate = std::function<void(Status status, const Json& json)>;

    QueryRequest(std::string tag, std::string scheme, ParseQueryDelegate completion = {})
        : Tag(std::move(tag)), Scheme(std::move(scheme)), Completion(std::move(completion)) {}
    QueryRequest(std::string tag, std::string scheme, std::optional<HeaderTable> header, ParseQueryDelegate completion)
        : Tag(std::move(tag)), Scheme(std::move(scheme)), Header(std::move(header)), Completion(std::move(completion)) {
    }

    /// The member of the answer's "data" that belongs to this request, and the name looked for in errors' paths.
    std::string Tag;
    std::string Scheme;
    std::optional<HeaderTable> Header;
    ParseQueryDelegate Completion;

    void Parse(Status status, const Json& node) const;
    void ParseErrors(const Json& document) const;
};

namespace QueryPool {

Query& GraphQuery();
/// Answers whether the post was sent.
bool Post(const QueryRequest& request, const Query::QueryData& data, IServiceStates& states);
bool Post(const QueryRequest& request, IServiceStates& states);
HeaderTable Header(IServiceStates& states, const std::optional<HeaderTable>& customHeader);
HeaderTable MainHeader(IServiceStates& states);
void QueryCompletion(const QueryRequest& request, Query::Status status, const std::optional<std::string>& responseData);
/// Null for a missing, empty or malformed answer.
Json ParseResponseData(const std::optional<std::string>& data);

} // namespace QueryPool
} // namespace Orvane::Service::Core::GraphQL
