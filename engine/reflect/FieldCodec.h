#pragma once
// How one C++ type is read from and written to JSON. `FieldCodec<T>` is the adapter point: a module that
// owns a type specialises it (the object model for its weak handles, the resource module for asset
// pointers), with
//
//   static void Read(const Json& value, T& out, ReadScope& scope);  // throws ContentError via scope.Fail
//   static Json Write(const T& value);
//
// Built in here: bool, every integer type (range-checked: a value that does not fit is a read error),
// float and double (non-finite values as "NaN", "Infinity", "-Infinity"), std::string, registered enums
// (read by name or number, written as number), registered records, std::optional, std::vector,
// std::map and std::unordered_map keyed by text, integer or enum. A read that fails may leave `out`
// partly assigned; callers that need all-or-nothing read into a copy.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeInfo.h"

namespace engine::reflect {

template <class T>
struct FieldCodec;

namespace detail {
// Never chosen for a registered type: the registration macros add a better match found by argument-
// dependent lookup in the type's own namespace.
void EngineReflectType(...) = delete;
void EngineReflectEnum(...) = delete;

template <class T>
concept RegisteredRecord = requires {
    { EngineReflectType(static_cast<T*>(nullptr)) } -> std::same_as<const TypeInfo&>;
};
template <class T>
concept RegisteredEnum = std::is_enum_v<T> && requires {
    { EngineReflectEnum(static_cast<T*>(nullptr)) } -> std::same_as<const EnumInfo&>;
};

template <class T>
const TypeInfo& TypeOf() {
    return EngineReflectType(static_cast<T*>(nullptr));
}
template <class T>
const EnumInfo& EnumOf() {
    return EngineReflectEnum(static_cast<T*>(nullptr));
}

// Reads any JSON number that is a whole value into T, range-checked.
template <class T>
bool ReadInteger(const Json& j, T& out) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (!std::in_range<T>(v)) return false;
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (!std::in_range<T>(v)) return false;
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) return false;
        // 2^63 and 2^64 are exact doubles; the half-open bounds keep the conversions defined.
        if (d < 0) {
            if (d < -9223372036854775808.0) return false;
            const auto v = static_cast<std::int64_t>(d);
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
        } else {
            if (d >= 18446744073709551616.0) return false;
            const auto v = static_cast<std::uint64_t>(d);
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
        }
        return true;
    }
    return false;
}

template <class T>
bool ParseInteger(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

bool ReadDouble(const Json& j, double& out);
Json WriteDouble(double value);
Json WriteFloat(float value);

}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& out, ReadScope& scope) {
        if (!j.is_boolean()) scope.Fail(std::string("expected a boolean, got ") + JsonKindName(j));
        out = j.get<bool>();
    }
    static Json Write(bool v) { return v; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
    static void Read(const Json& j, T& out, ReadScope& scope) {
        if (!j.is_number()) scope.Fail(std::string("expected an integer, got ") + JsonKindName(j));
        if (!detail::ReadInteger(j, out)) {
            scope.Fail("value " + j.dump() + " is not a whole number in [" +
                       std::to_string(std::numeric_limits<T>::min()) + ", " +
                       std::to_string(std::numeric_limits<T>::max()) + "]");
        }
    }
    static Json Write(T v) {
        if constexpr (std::is_signed_v<T>)
            return static_cast<std::int64_t>(v);
        else
            return static_cast<std::uint64_t>(v);
    }
};

template <>
struct FieldCodec<double> {
    static void Read(const Json& j, double& out, ReadScope& scope) {
        if (!detail::ReadDouble(j, out)) scope.Fail(std::string("expected a number, got ") + JsonKindName(j));
    }
    static Json Write(double v) { return detail::WriteDouble(v); }
};

template <>
struct FieldCodec<float> {
    static void Read(const Json& j, float& out, ReadScope& scope) {
        double d = 0;
        if (!detail::ReadDouble(j, d)) scope.Fail(std::string("expected a number, got ") + JsonKindName(j));
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            scope.Fail("value " + j.dump() + " is out of range for a float");
        out = static_cast<float>(d);
    }
    static Json Write(float v) { return detail::WriteFloat(v); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& out, ReadScope& scope) {
        if (!j.is_string()) scope.Fail(std::string("expected text, got ") + JsonKindName(j));
        out = j.get_ref<const std::string&>();
    }
    static Json Write(const std::string& v) { return v; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    using U = std::underlying_type_t<E>;
    static void Read(const Json& j, E& out, ReadScope& scope) {
        if (j.is_string()) {
            if constexpr (detail::RegisteredEnum<E>) {
                const auto& info = detail::EnumOf<E>();
                if (auto v = info.ValueOf(j.get_ref<const std::string&>())) {
                    out = static_cast<E>(static_cast<U>(*v));
                    return;
                }
                scope.Fail("'" + j.get<std::string>() + "' is not a value of " + info.name());
            } else {
                scope.Fail("this enum has no registered names; write it as a number");
            }
        }
        U v{};
        if (!j.is_number() || !detail::ReadInteger(j, v))
            scope.Fail("expected an enum name or a whole number, got " +
                       (j.is_number() ? j.dump() : std::string(JsonKindName(j))));
        out = static_cast<E>(v);
    }
    static Json Write(E v) { return FieldCodec<U>::Write(static_cast<U>(v)); }
};

template <detail::RegisteredRecord T>
struct FieldCodec<T> {
    static void Read(const Json& j, T& out, ReadScope& scope) { detail::TypeOf<T>().Read(&out, j, scope); }
    static Json Write(const T& v) { return detail::TypeOf<T>().Write(&v); }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(const Json& j, std::optional<T>& out, ReadScope& scope) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!out) out.emplace();
        FieldCodec<T>::Read(j, *out, scope);
    }
    static Json Write(const std::optional<T>& v) { return v ? FieldCodec<T>::Write(*v) : Json(nullptr); }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
    static void Read(const Json& j, std::vector<T, A>& out, ReadScope& scope) {
        if (!j.is_array()) scope.Fail(std::string("expected a list, got ") + JsonKindName(j));
        // Elements are read where they will stay (moving the vector keeps its buffer), because a reference
        // inside one may be bound later through its address.
        std::vector<T, A> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadScope::Enter at(scope, i);
            if constexpr (std::is_same_v<T, bool>) {
                bool item = false;
                FieldCodec<bool>::Read(j[i], item, scope);
                items[i] = item;
            } else {
                FieldCodec<T>::Read(j[i], items[i], scope);
            }
        }
        out = std::move(items);
    }
    static Json Write(const std::vector<T, A>& v) {
        Json out = Json::array();
        for (const auto& item : v) out.push_back(FieldCodec<T>::Write(item));
        return out;
    }
};

// Dictionary keys are JSON object keys, so always text: integers and enums as their decimal number
// (enums also by name on read).
template <class K>
struct MapKey;

template <>
struct MapKey<std::string> {
    static bool Parse(const std::string& text, std::string& out) {
        out = text;
        return true;
    }
    static std::string Format(const std::string& k) { return k; }
};

template <class K>
requires(std::is_integral_v<K> && !std::is_same_v<K, bool>) struct MapKey<K> {
    static bool Parse(const std::string& text, K& out) { return detail::ParseInteger(text, out); }
    static std::string Format(K k) { return std::to_string(k); }
};

template <class E>
requires std::is_enum_v<E>
struct MapKey<E> {
    using U = std::underlying_type_t<E>;
    static bool Parse(const std::string& text, E& out) {
        if constexpr (detail::RegisteredEnum<E>) {
            if (auto v = detail::EnumOf<E>().ValueOf(text)) {
                out = static_cast<E>(static_cast<U>(*v));
                return true;
            }
        }
        U v{};
        if (!detail::ParseInteger(text, v)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static std::string Format(E k) { return std::to_string(static_cast<U>(k)); }
};

namespace detail {

template <class Map>
struct MapCodec {
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    static void Read(const Json& j, Map& out, ReadScope& scope) {
        if (!j.is_object())
            scope.Fail(std::string("expected an object (a dictionary), got ") + JsonKindName(j));
        Map items;
        for (const auto& [key, value] : j.items()) {
            ReadScope::Enter at(scope, key, true);
            K k{};
            if (!MapKey<K>::Parse(key, k)) scope.Fail("'" + key + "' is not a valid key for this dictionary");
            // Read in place (map nodes keep their address when the map moves), as for vectors.
            auto [it, inserted] = items.try_emplace(std::move(k));
            if (!inserted) scope.Fail("the key is given twice");
            FieldCodec<V>::Read(value, it->second, scope);
        }
        out = std::move(items);
    }
    static Json Write(const Map& m) {
        Json out = Json::object();
        for (const auto& [k, v] : m) out[MapKey<K>::Format(k)] = FieldCodec<V>::Write(v);
        return out;
    }
};

}  // namespace detail

template <class K, class V, class C, class A>
struct FieldCodec<std::map<K, V, C, A>> : detail::MapCodec<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct FieldCodec<std::unordered_map<K, V, H, E, A>> : detail::MapCodec<std::unordered_map<K, V, H, E, A>> {};

// Reads `value` into `out` (registered records, enums and every kind above). Throws ContentError.
template <class T>
void ReadJson(const Json& value, T& out, ReadContext& context) {
    ReadScope scope(context);
    FieldCodec<T>::Read(value, out, scope);
}
template <class T>
void ReadJson(const Json& value, T& out) {
    ReadContext strict;
    ReadJson(value, out, strict);
}
// As ReadJson, from JSON text; malformed text is a ContentError naming the context's file.
template <class T>
void ReadJsonText(std::string_view text, T& out, ReadContext& context) {
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) ReadScope(context).Fail("the text is not valid JSON");
    ReadJson(value, out, context);
}
template <class T>
Json WriteJson(const T& value) {
    return FieldCodec<T>::Write(value);
}

// Names of registered enums.
template <class E>
requires detail::RegisteredEnum<E>
const char* EnumName(E value) {
    return detail::EnumOf<E>().NameOf(static_cast<std::int64_t>(value));
}
template <class E>
requires detail::RegisteredEnum<E> std::optional<E> EnumFromName(std::string_view name) {
    if (auto v = detail::EnumOf<E>().ValueOf(name))
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(*v));
    return std::nullopt;
}

}  // namespace engine::reflect
