#pragma once
// Parameterised test cases print readably instead of as bytes: a case with a `name` (or `label`) field
// prints as that name, any other plain case struct as its fields in order ("{0.5, 0}"), vectors and
// colours by their components, scoped enumerations by number. A test file brings
// the printer into the namespace of its case structs, where GoogleTest looks for it:
//
//   namespace {
//   using test_support::PrintTo;
//   struct RoundCase { float in; int out; };
//
// A case type with a PrintTo of its own keeps it (an exact match wins over this template), and one with an
// operator<< prints through it. A case that is an engine vector needs the declaration in the engine's
// namespace.
#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <ostream>
#include <string_view>
#include <type_traits>

namespace test_support {

namespace print_case_detail {

// Converts to anything, to count an aggregate's fields by how many initialisers it takes.
struct Any {
    template <class T>
    operator T() const;
};

template <class T, class... A>
constexpr bool kTakes = requires {
    T{std::declval<A>()...};
};

template <class T, class... A>
constexpr std::size_t FieldCount() {
    if constexpr (sizeof...(A) > 12)
        return 0;
    else if constexpr (!kTakes<T, A...>)
        return sizeof...(A) == 0 ? 0 : sizeof...(A) - 1;
    else
        return FieldCount<T, A..., Any>();
}

template <class V>
struct IsFunction : std::false_type {};
template <class R, class... A>
struct IsFunction<std::function<R(A...)>> : std::true_type {};

template <class T>
void PrintAggregate(const T& c, std::ostream* os);

template <class V>
void PrintField(const V& v, std::ostream* os) {
    if constexpr (IsFunction<V>::value) {
        *os << (v ? "<function>" : "<none>");
    } else if constexpr (std::is_enum_v<V> && !std::is_convertible_v<V, int>) {
        // A scoped enumeration has no printer of its own: its number.
        *os << static_cast<long long>(static_cast<std::underlying_type_t<V>>(v));
    } else if constexpr (requires { v.x, v.y, v.z, v.w; }) {
        *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
    } else if constexpr (requires { v.x, v.y, v.z; }) {
        *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    } else if constexpr (requires { v.x, v.y; }) {
        *os << "(" << v.x << ", " << v.y << ")";
    } else if constexpr (requires { v.r, v.g, v.b, v.a; }) {
        *os << "rgba(" << +v.r << ", " << +v.g << ", " << +v.b << ", " << +v.a << ")";
    } else if constexpr (std::is_class_v<V> && std::is_aggregate_v<V> &&
                         !requires(std::ostream & o) { o << v; }) {
        PrintAggregate(v, os);
    } else {
        *os << ::testing::PrintToString(v);
    }
}

template <class... F>
void PrintFields(std::ostream* os, const F&... fields) {
    *os << "{";
    const char* sep = "";
    ((*os << sep, PrintField(fields, os), sep = ", "), ...);
    *os << "}";
}

template <class T>
void PrintAggregate(const T& c, std::ostream* os) {
    constexpr std::size_t n = FieldCount<T>();
    if constexpr (n == 1) {
        const auto& [a] = c;
        PrintFields(os, a);
    } else if constexpr (n == 2) {
        const auto& [a, b] = c;
        PrintFields(os, a, b);
    } else if constexpr (n == 3) {
        const auto& [a, b, d] = c;
        PrintFields(os, a, b, d);
    } else if constexpr (n == 4) {
        const auto& [a, b, d, e] = c;
        PrintFields(os, a, b, d, e);
    } else if constexpr (n == 5) {
        const auto& [a, b, d, e, f] = c;
        PrintFields(os, a, b, d, e, f);
    } else if constexpr (n == 6) {
        const auto& [a, b, d, e, f, g] = c;
        PrintFields(os, a, b, d, e, f, g);
    } else if constexpr (n == 7) {
        const auto& [a, b, d, e, f, g, h] = c;
        PrintFields(os, a, b, d, e, f, g, h);
    } else if constexpr (n == 8) {
        const auto& [a, b, d, e, f, g, h, i] = c;
        PrintFields(os, a, b, d, e, f, g, h, i);
    } else {
        *os << ::testing::PrintToString(static_cast<const void*>(&c)) << " (a case of " << n << " fields)";
    }
}

}  // namespace print_case_detail

template <class T>
concept NamedCase = requires(const T& c) {
    { c.name } -> std::convertible_to<std::string_view>;
};
template <class T>
concept LabelledCase = requires(const T& c) {
    { c.label } -> std::convertible_to<std::string_view>;
};

template <class T>
concept VectorLike = requires(const T& v) {
    v.x, v.y;
};
template <class T>
concept ScopedEnum = std::is_enum_v<T> && !std::is_convertible_v<T, int>;
template <class T>
concept Streamable = requires(std::ostream& os, const T& c) {
    os << c;
};
// A case that can be streamed already prints through its own operator<<.
template <class T>
concept PrintableCase =
    !Streamable<T> && ((std::is_class_v<T> && (NamedCase<T> || LabelledCase<T> || std::is_aggregate_v<T>)) ||
                       ScopedEnum<T> || VectorLike<T>);

template <PrintableCase T>
void PrintTo(const T& c, std::ostream* os) {
    if constexpr (ScopedEnum<T> || VectorLike<T>)
        print_case_detail::PrintField(c, os);
    else if constexpr (NamedCase<T>)
        *os << std::string_view(c.name);
    else if constexpr (LabelledCase<T>)
        *os << std::string_view(c.label);
    else
        print_case_detail::PrintAggregate(c, os);
}

}  // namespace test_support
