/// Posts a message and reports each stage. The caller starts the routine; ending it aborts the request.
#pragma once

#include "engine/net/web_request.h"
#include "engine/scene/routine.h"

#include <nlohmann/json_fwd.hpp>

namespace Orvane::Network::BaseConnectionPool {

enum class RequestStatus { Sended, Failed, Received, Parsed };
/// `dictionary` is an object or null. After a failed request its member "error" says why.
using CompleteDelegate = std::function<void(RequestStatus status, const nlohmann::json& dictionary)>;
/// Reports Parsed or Failed through `complete`.
using ParseDelegate = std::function<void(const std::string& message, const CompleteDelegate& complete)>;

/// An empty message makes a GET without a body.
Engine::Routine SendRequest(std::string serverURL, Engine::HttpHeaders headers, std::string message,
                            CompleteDelegate complete, ParseDelegate parse);
/// As an octet stream that no cache may answer.
Engine::Routine SendRequest(std::string serverURL, std::string message, CompleteDelegate complete, ParseDelegate parse);

} // namespace Orvane::Network::BaseConnectionPool
