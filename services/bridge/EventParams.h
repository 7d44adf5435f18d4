#pragma once
// Parameters of an analytics event. Both forms keep the order they were written in, which is the order the
// Java map is filled in.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using EventParams = std::vector<std::pair<std::string, std::string>>;

// A typed parameter value: sent as its text together with its type's name.
using EventValue = std::variant<std::int32_t, float, double, bool, std::string>;
using EventValueParams = std::vector<std::pair<std::string, EventValue>>;

// The standard text of a value: integers in decimal, floats in their shortest round-trip form ("1.5",
// "1E+20"), booleans "True" / "False", texts unchanged.
std::string EventValueText(const EventValue& value);
// The value's type name: "Int32", "Single", "Double", "Boolean", "String".
const char* EventValueTypeName(const EventValue& value);
