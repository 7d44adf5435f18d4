#pragma once
// Hand-written value tables for enumerations whose values are listed or named at run time. An enum opts
// in by specialising EnumInfo with its entries, in declaration order:
//
//   template <> struct EnumInfo<TimeType> {
//       static constexpr std::array<EnumEntry<TimeType>, 3> entries{{{TimeType::Hour, "Hour"}, ...}};
//   };
#include <array>
#include <string>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
struct EnumInfo;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::entries;
};

// The entry's name; a value without an entry gives its number as text.
template <DescribedEnum E>
std::string EnumName(E value) {
    for (const auto& e : EnumInfo<E>::entries) {
        if (e.value == value) return std::string(e.name);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}
