#pragma once
// MD5 digests over byte ranges, for file checksums (not for anything security-related). Thin wrapper over
// the system's libcrypto; callers never see its headers. Throws engine::Error only if the library itself
// fails, which does not happen for in-memory data.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using Md5Digest = std::array<std::uint8_t, 16>;

// The raw 16-byte digest.
Md5Digest Md5(const void* data, std::size_t n);
Md5Digest Md5(std::string_view bytes);

// The digest as 32 lower-case hexadecimal digits, two per byte in digest order.
std::string Md5Hex(const void* data, std::size_t n);
std::string Md5Hex(std::string_view bytes);

// Formats any digest as lower-case hex.
std::string ToHex(const Md5Digest& digest);

}  // namespace engine
