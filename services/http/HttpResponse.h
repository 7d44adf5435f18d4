#pragma once
// The response envelope of the maker's services: {"ecode": <int>, "data": <T>}, ecode 0 for success.
//
// Read like any stored record: a field missing from the text keeps its default, a field the envelope does
// not have is skipped, and a null "data" counts as missing. Anything else that does not fit (text that is
// not an object, an ecode that is not a 32-bit whole number, a data value that does not read as T) fails
// the read with a reflect::ContentError.
#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

template <class T>
struct HttpResponse {
    std::int32_t ecode = 0;
    T data{};
};

template <class T>
struct engine::reflect::FieldCodec<HttpResponse<T>> {
    static void Read(const Json& j, HttpResponse<T>& out, ReadScope& scope) {
        if (!j.is_object()) scope.Fail(std::string("expected an envelope object, got ") + JsonKindName(j));
        for (const auto& [key, value] : j.items()) {
            if (key == "ecode") {
                ReadScope::Enter at(scope, key);
                FieldCodec<std::int32_t>::Read(value, out.ecode, scope);
            } else if (key == "data") {
                if (value.is_null()) continue;
                ReadScope::Enter at(scope, key);
                FieldCodec<T>::Read(value, out.data, scope);
            } else if (!scope.lenient()) {
                ReadScope::Enter at(scope, key);
                scope.Fail("an envelope has no field '" + key + "'");
            }
        }
    }
    static Json Write(const HttpResponse<T>& v) {
        Json out = Json::object();
        out["ecode"] = FieldCodec<std::int32_t>::Write(v.ecode);
        out["data"] = FieldCodec<T>::Write(v.data);
        return out;
    }
};
