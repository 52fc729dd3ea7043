#include "online/graphql/query.h"

#include "core/diagnostics/native_log.h"
#include "core/lifecycle/dispatcher.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/net/web_request.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Orvane::Service::Core::GraphQL {
namespace {

/// The pieces between the "$" and "^" marks, empty ones dropped.
std::vector<std::string_view> SplitPlaceholders(std::string_view query) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= query.size(); ++at) {
        if (at == query.size() || query[at] == '$' || query[at] == '^') {
            if (at > start)
                pieces.push_back(query.substr(start, at - start));
            start = at + 1;
        }
    }
    return pieces;
}

bool HasHeader(const HeaderTable& header, std::string_view name) {
    return std::ranges::any_of(header, [&](const auto& entry) {
        return Engine::Strings::ToLowerAscii(entry.first) == Engine::Strings::ToLowerAscii(name);
    });
}

Engine::Routine WaitForRequest(std::shared_ptr<Engine::WebRequest> request, std::shared_ptr<bool> tooLong,
                               Query::QueryCompletion completion) {
    while (!request->IsDone())
        co_await Engine::NextFrame();
    const Engine::WebResponse& response = request->Response();
    if (response.IsError() || *tooLong) {
        const std::string error = *tooLong ? "the answer is too long" : response.ErrorText();
        Engine::Log::Error("GraphQL.WaitForRequest: There was an error sending request: {}", error);
        if (completion)
            completion(Query::Status::Error, std::nullopt);
        co_return;
    }
    if (completion)
        completion(Query::Status::Complete, response.body);
}

} // namespace

Query::Query() {
    NativeLog::RegisterTagColor("graphql", {1, 0, 1, 1});
}

std::string Query::Escape(std::string_view text) {
    const std::string quoted =
        nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}

std::string Query::ArraySorter(std::string_view theArray, const QueryData& data) {
    std::string result = "[";
    if (const auto found = data.Array.find(theArray); found != data.Array.end()) {
        for (std::size_t i = 0; i < found->second.size(); ++i)
            result += (i ? ",\"" : "\"") + Escape(found->second[i]) + '"';
    }
    return result + "]";
}

std::optional<std::string> Query::QuerySorter(std::string_view query, const QueryData& data) {
    const std::vector<std::string_view> pieces = SplitPlaceholders(query);
    if (pieces.size() <= 1)
        return std::string(pieces.empty() ? std::string_view() : pieces[0]);
    std::string result;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        if (i % 2 == 0) {
            result += piece;
        } else if (piece.find("[]") != std::string_view::npos) {
            if (!data.Array.contains(piece)) {
                Engine::Log::Error("GraphQL.QuerySorter: no list is given for \"{}\"; nothing is sent", piece);
                return std::nullopt;
            }
            result += ArraySorter(piece, data);
        } else {
            const auto value = data.Variable.find(piece);
            if (value == data.Variable.end()) {
                Engine::Log::Error("GraphQL.QuerySorter: no value is given for \"{}\"; nothing is sent", piece);
                return std::nullopt;
            }
            result += Escape(value->second);
        }
    }
    return result;
}

std::string Query::CleanupRequestQuery(std::string query) {
    query = Engine::Strings::ReplaceAll(query, "\\t", "\t");
    query = Engine::Strings::ReplaceAll(query, "\\n", "\n");
    return Engine::Strings::ReplaceAll(query, "\\\"", "\"");
}

bool Query::Post(const std::string& details, const QueryData& data, const std::string& url, const HeaderTable* header,
                 QueryCompletion completion) {
    const std::optional<std::string> expanded = QuerySorter(details, data);
    if (!expanded)
        return false;
    // Characters beyond ASCII are written as JSON escapes, so the body is pure ASCII and means what it says.
    const std::string body =
        nlohmann::json{{"query", *expanded}}.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    return Post(body, url, header, std::move(completion));
}

bool Query::Post(const std::string& postData, const std::string& url, const HeaderTable* header,
                 QueryCompletion completion) {
    if (header && HasHeader(*header, "Content-Type")) {
        Engine::Log::Error("GraphQL.Post: a request may not set its own Content-Type; nothing is sent");
        return false;
    }
    Engine::WebRequestOptions options{.url = url,
                                      .method = Engine::WebRequestOptions::Method::Post,
                                      .headers = {{"Content-Type", "application/json"}},
                                      .body = postData};
    if (header) {
        for (const auto& [name, value] : *header) {
            if (Engine::WebRequest::IsValidHeader(name, value))
                options.headers.emplace_back(name, value);
            else
                Engine::Log::Warning("GraphQL.Post: the header \"{}\" cannot be sent as it stands, and is left out",
                                     name);
        }
    }
    auto tooLong = std::make_shared<bool>(false);
    std::size_t left = MAX_ANSWER;
    // On the request's thread, which has ended by the time the routine reads what it gathered.
    auto gathered = std::make_shared<std::string>();
    options.onData = [tooLong, left, gathered](const Engine::WebResponse&, std::span<const char> piece) mutable {
        if (piece.size() > left)
            return !(*tooLong = true);
        left -= piece.size();
        gathered->append(piece.data(), piece.size());
        return true;
    };
    auto request = std::make_shared<Engine::WebRequest>(std::move(options));
    Dispatcher::Add(WaitForRequest(
        request, tooLong, [gathered, completion = std::move(completion)](Status status, std::optional<std::string>) {
            if (completion)
                completion(status, status == Status::Complete ? std::optional(std::move(*gathered)) : std::nullopt);
        }));
    return true;
}

void QueryRequest::Parse(Status status, const Json& node) const {
    if (!Completion)
        return;
    switch (status) {
    case Status::DataError: ParseErrors(node); return;
    case Status::ConnectionError:
    case Status::ParseDataError: Completion(status, node); return;
    case Status::Complete:
        if (const Json& value = JsonDocument::Member(node, Tag); !value.is_null())
            Completion(Status::Complete, value);
        else
            Completion(Status::DataError, nullptr);
        return;
    }
}

void QueryRequest::ParseErrors(const Json& document) const {
    const Json& errors = JsonDocument::Member(document, "errors");
    if (!errors.is_array()) {
        Completion(Status::DataError, nullptr);
        return;
    }
    for (const Json& error : errors) {
        const Json& path = JsonDocument::Member(error, "path");
        if (!path.is_array())
            continue;
        for (const Json& element : path) {
            if (element.is_string() && element.get_ref<const std::string&>() == Tag) {
                Completion(Status::DataError, error);
                return;
            }
        }
    }
    Completion(Status::DataError, nullptr);
}

Query& QueryPool::GraphQuery() {
    static Query query;
    return query;
}

HeaderTable QueryPool::MainHeader(IServiceStates& states) {
    std::vector<std::string> tags = states.InstalledApps();
    for (std::string& tag : states.ItemTags())
        tags.push_back(std::move(tag));
    return {{"Accept-Language", states.Language()},
            {"X-udtag", states.ViewerId()},
            {"X-TZ-Offset", std::to_string(states.TimeZoneOffset())},
            {"X-Tags", fmt::format("{}", fmt::join(tags, ","))}};
}

HeaderTable QueryPool::Header(IServiceStates& states, const std::optional<HeaderTable>& customHeader) {
    HeaderTable header = MainHeader(states);
    if (customHeader) {
        for (const auto& [name, value] : *customHeader) {
            const auto same = std::ranges::find(header, name, &HeaderTable::value_type::first);
            if (same != header.end())
                same->second = value;
            else
                header.emplace_back(name, value);
        }
    }
    return header;
}

bool QueryPool::Post(const QueryRequest& request, const Query::QueryData& data, IServiceStates& states) {
    const HeaderTable header = Header(states, request.Header);
    return GraphQuery().Post(request.Scheme, data, states.ServerUrl(), &header,
                             [request](Query::Status status, const std::optional<std::string>& body) {
                                 QueryCompletion(request, status, body);
                             });
}

bool QueryPool::Post(const QueryRequest& request, IServiceStates& states) {
    return Post(request, {}, states);
}

Json QueryPool::ParseResponseData(const std::optional<std::string>& data) {
    if (!data || data->empty())
        return nullptr;
    Json document = JsonDocument::Parse(*data);
    if (document.is_null())
        Engine::Log::Error("GraphQL.ParseResponseData.exception: the answer is not JSON, or is nested too deeply");
    return document;
}

void QueryPool::QueryCompletion(const QueryRequest& request, Query::Status status,
                                const std::optional<std::string>& responseData) {
    using enum QueryRequest::Status;
    if (status == Query::Status::Error) {
        request.Parse(ConnectionError, nullptr);
        return;
    }
    const Json document = ParseResponseData(responseData);
    if (document.is_null()) {
        request.Parse(ParseDataError, nullptr);
        return;
    }
    if (!JsonDocument::Member(document, "errors").is_null() || JsonDocument::Member(document, "data").is_null()) {
        request.Parse(DataError, document);
        return;
    }
    request.Parse(Complete, JsonDocument::Member(document, "data"));
}

} // namespace Orvane::Service::Core::GraphQL
