/*
 * Tells whether an advertisement is ready to show; Nil also answers for switched-off kinds.
 */
#pragma once
#include <cstdint>

enum class AdState : std::int32_t { Nil = 0, Loaded = 1 };
