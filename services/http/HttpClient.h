#pragma once
// A small HTTP client on the engine's transport, for a caller that needs to reach a web service. Reached
// through `HttpClient::Instance()`, whose object hosts the request routines; main thread only. Callbacks run
// on the main thread, a frame or more after the call, never inside it.
//
// Every form reports its outcome through its one callback: the response body on success, else the error
// text (the transport's message for a connection failure or a time-out, the status line such as
// "HTTP/1.1 500 Internal Server Error" for an HTTP error status). Nothing is retried. Requests wait as long
// as HttpSettings::requestTimeout allows (by default, as long as the server takes).
//
// The typed forms decode the outcome as the envelope of the maker's services (HttpResponse<T>, see
// OnJsonRespond); a text that is no envelope at all (an error text, a malformed body) is reported with
// the code kNoEnvelope.
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/singleton/PersistentSingleton.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Reflect.h"
#include "services/http/HttpResponse.h"

enum class HttpMethod : std::int32_t { Get = 0, Post = 1 };

namespace http_detail {
template <class D>
concept TextLike = std::is_convertible_v<const D&, std::string_view>;

// Reads an envelope leniently; false when the text does not read as one.
template <class E>
bool TryReadEnvelope(const std::string& text, E& out) {
    engine::reflect::ReadContext context("HTTP response", "", true);
    try {
        engine::reflect::ReadJsonText(text, out, context);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The text form of an envelope's data: a text as it is, anything else as its JSON; nullopt when it has
// none (a text that is not UTF-8 cannot be written as JSON).
template <class T>
std::optional<std::string> TextForm(const T& data) {
    if constexpr (std::is_same_v<T, std::string>) {
        return data;
    } else {
        try {
            return engine::reflect::WriteJson(data).dump();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
}
}  // namespace http_detail

class HttpClient : public PersistentSingleton<HttpClient> {
public:
    static constexpr const char* kTypeName = "HttpClient";
    // The code of the typed forms' callback when the answer does not read as an envelope at all.
    static constexpr std::int32_t kNoEnvelope = -1;

    using RespondFn = std::function<void(const std::string& text)>;
    template <class T>
    using JsonRespondFn = std::function<void(std::int32_t code, const std::string& text, T data)>;

    // A routine (start it on a host; Get and Post start it on the client). Get: a plain GET of url, data
    // is not sent. Post: a form post of one field "data" holding data. onRespond receives the body or the
    // error text; an empty onRespond is skipped.
    static engine::Routine Request(std::string url, std::string data, HttpMethod method, RespondFn onRespond);

    // Serialise data to JSON and start Request with Get or Post.
    template <class D>
    engine::RoutineHandle Get(const std::string& url, const D& data, RespondFn onRespond) {
        return StartRoutine(Request(url, ToJson(data), HttpMethod::Get, std::move(onRespond)));
    }
    template <class D>
    requires(!http_detail::TextLike<D>) engine::RoutineHandle
        Post(const std::string& url, const D& data, RespondFn onRespond) {
        return StartRoutine(Request(url, ToJson(data), HttpMethod::Post, std::move(onRespond)));
    }

    // A PUT of the JSON text as the body ("application/json"): onRespond receives the body, or the error
    // text on a connection or HTTP error, as the other forms do.
    engine::RoutineHandle Post(const std::string& uri, const std::string& json, RespondFn onRespond);

    // As Get and Post, with the outcome decoded by OnJsonRespond: Get<Reply>(url, query, callback).
    template <class T, class D>
    engine::RoutineHandle Get(const std::string& url, const D& data,
                              std::type_identity_t<JsonRespondFn<T>> onRespond) {
        return Get(url, data, TypedRespond<T>(std::move(onRespond)));
    }
    template <class T, class D>
    engine::RoutineHandle Post(const std::string& url, const D& data,
                               std::type_identity_t<JsonRespondFn<T>> onRespond) {
        return StartRoutine(
            Request(url, ToJson(data), HttpMethod::Post, TypedRespond<T>(std::move(onRespond))));
    }

    // Decodes a response text as HttpResponse<T> and calls onRespond once:
    //   ecode 0: (0, "", data);
    //   any other ecode: (ecode, the text form of data, a default T);
    //   data that does not read as T (or has no text form): the text decoded again as an envelope with a
    //   text data, giving (ecode, that text, a default T);
    //   no envelope either way: (kNoEnvelope, the text as received, a default T).
    template <class T>
    static void OnJsonRespond(const std::string& text, const JsonRespondFn<T>& onRespond);

    // The JSON text of data as Get and Post send it; a text is sent as a JSON string.
    template <class D>
    static std::string ToJson(const D& data) {
        if constexpr (http_detail::TextLike<D>)
            return engine::reflect::WriteJson(std::string(std::string_view(data))).dump();
        else
            return engine::reflect::WriteJson(data).dump();
    }

private:
    static engine::Routine PutJson(std::string uri, std::string json, RespondFn onRespond);

    template <class T>
    static RespondFn TypedRespond(JsonRespondFn<T> onRespond) {
        return [onRespond = std::move(onRespond)](const std::string& text) {
            OnJsonRespond<T>(text, onRespond);
        };
    }
};

template <class T>
void HttpClient::OnJsonRespond(const std::string& text, const JsonRespondFn<T>& onRespond) {
    std::int32_t code = kNoEnvelope;
    std::string message = text;
    T data{};
    bool decoded = false;
    {
        HttpResponse<T> envelope;
        if (http_detail::TryReadEnvelope(text, envelope)) {
            if (envelope.ecode == 0) {
                code = 0;
                message.clear();
                data = std::move(envelope.data);
                decoded = true;
            } else if (auto form = http_detail::TextForm(envelope.data)) {
                code = envelope.ecode;
                message = std::move(*form);
                decoded = true;
            }
        }
    }
    if (!decoded) {
        HttpResponse<std::string> envelope;
        if (http_detail::TryReadEnvelope(text, envelope)) {
            code = envelope.ecode;
            message = std::move(envelope.data);
        }
    }
    // Outside the reads, so that a callback that throws is not taken for a failed decode.
    if (onRespond) onRespond(code, message, std::move(data));
}
