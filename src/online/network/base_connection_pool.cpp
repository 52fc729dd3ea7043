#include "online/network/base_connection_pool.h"

#include "engine/base/log.h"

#include <nlohmann/json.hpp>

namespace Orvane::Network::BaseConnectionPool {

Engine::Routine SendRequest(std::string serverURL, Engine::HttpHeaders headers, std::string message,
                            CompleteDelegate complete, ParseDelegate parse) {
    using Method = Engine::WebRequestOptions::Method;
    complete(RequestStatus::Sended, nullptr);
    const Method method = message.empty() ? Method::Get : Method::Post;
    const Engine::WebRequest request({std::move(serverURL), method, std::move(headers), std::move(message)});
    while (!request.IsDone())
        co_await Engine::NextFrame();

    const Engine::WebResponse& response = request.Response();
    if (response.IsError()) {
        Engine::Log::Info("SendRequest error: {}", response.ErrorText());
        complete(RequestStatus::Failed, {{"error", response.ErrorText()}});
    } else {
        complete(RequestStatus::Received, nullptr);
        parse(response.body, complete);
    }
}

Engine::Routine SendRequest(std::string serverURL, std::string message, CompleteDelegate complete,
                            ParseDelegate parse) {
    return SendRequest(std::move(serverURL),
                       {{"Accept", "*/*"}, {"Content-Type", "application/octet-stream"}, {"Pragma", "no-cache"}},
                       std::move(message), std::move(complete), std::move(parse));
}

} // namespace Orvane::Network::BaseConnectionPool
