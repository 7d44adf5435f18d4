/*
 * Sends each request from a coroutine, waits for it there and passes the callback a single text,
 * which is either the body or the error.
 */
#include "services/http/HttpClient.h"

#include <memory>

#include "engine/system/HttpRequest.h"
#include "services/http/HttpSettings.h"

namespace {

// The body on success, else what went wrong.
std::string Outcome(const engine::HttpRequest& request) {
    if (request.isNetworkError() || request.isHttpError()) return request.error();
    return request.text();
}

}  // namespace

// The strings are taken by value because the coroutine frame outlives the caller's arguments.
engine::Routine HttpClient::Request(std::string url, std::string data, HttpMethod method,
                                    RespondFn onRespond) {
    const double timeout = HttpSettings::Current().requestTimeout;
    const auto request = method == HttpMethod::Post
                             ? engine::HttpRequest::PostForm(std::move(url), {{"data", data}}, timeout)
                             : engine::HttpRequest::Get(std::move(url), timeout);
    co_await request;
    // The text alone does not say whether the request succeeded.
    if (onRespond) onRespond(Outcome(*request));
}

// Text arguments land here because the template form excludes them: ready JSON goes out as a PUT,
// a record as a form POST.
engine::RoutineHandle HttpClient::Post(const std::string& uri, const std::string& json, RespondFn onRespond) {
    return StartRoutine(PutJson(uri, json, std::move(onRespond)));
}

engine::Routine HttpClient::PutJson(std::string uri, std::string json, RespondFn onRespond) {
    const auto request = engine::HttpRequest::Put(std::move(uri), std::move(json), "application/json",
                                                  HttpSettings::Current().requestTimeout);
    co_await request;
    if (onRespond) onRespond(Outcome(*request));
}
