#pragma once
// Bounded little-endian reads over the bytes of a configuration file. Every read stays inside the current
// end bound (the data's end at the top level, a row's end inside a row) and inside the data itself; a read
// that would pass either fails with ConfigError "Out of struct bound", so no malformed file can make the
// reader touch memory outside its buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "engine/base/Error.h"

// A configuration file that cannot be read: a read past a bound, or two rows of one table with one ID.
class ConfigError : public engine::Error {
public:
    using engine::Error::Error;
};

inline constexpr const char* kOutOfStructBound = "Out of struct bound";

class ConfigReader {
public:
    explicit ConfigReader(std::span<const std::uint8_t> data) : data_(data), bound_(data.size()) {}

    std::size_t position() const { return pos_; }
    void SetPosition(std::size_t pos) { pos_ = pos; }
    std::size_t bound() const { return bound_; }
    std::span<const std::uint8_t> data() const { return data_; }

    // The next tag, or the end marker -1 (consuming nothing) when fewer than 4 bytes remain before the bound.
    std::int32_t ReadTag() {
        if (pos_ > bound_ || bound_ - pos_ < 4) return -1;
        return Load32();
    }

    std::int32_t ReadInt32() {
        Check(4);
        return Load32();
    }

    float ReadFloat() {
        const std::int32_t bits = ReadInt32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

    // An int32 byte count, then that many bytes taken verbatim (no escapes, no terminator).
    std::string ReadText() {
        const std::size_t n = ReadLength();
        std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
        pos_ += n;
        return s;
    }

    // An int32 byte count L, then a nested read of the next L bytes: `fill` reads tags until the end marker
    // of the nested bound. Afterwards the reader goes on from wherever the nested read stopped.
    template <class Fill>
    void ReadRow(Fill&& fill) {
        const std::size_t n = ReadLength();
        const std::size_t outer = bound_;
        bound_ = pos_ + n;
        fill(*this);
        bound_ = outer;
    }

    // Passes over the value of a tag that nobody knows, by the kind the tag carries; a tag of an unknown
    // kind has no value to pass over.
    void SkipValue(std::int32_t tag) {
        switch (static_cast<std::uint32_t>(tag) >> 16) {
            case 1:
            case 5:
            case 8:
                Check(4);
                pos_ += 4;
                break;
            case 6:
            case 10:
                pos_ += ReadLength();
                break;
            default:
                break;
        }
    }

private:
    // A length prefix: negative, or running past the bound, fails.
    std::size_t ReadLength() {
        const std::int32_t n = ReadInt32();
        if (n < 0) throw ConfigError(kOutOfStructBound);
        Check(static_cast<std::size_t>(n));
        return static_cast<std::size_t>(n);
    }

    void Check(std::size_t n) const {
        // The bound never exceeds the data's size (nested bounds are checked against the enclosing one).
        if (pos_ > bound_ || bound_ - pos_ < n) throw ConfigError(kOutOfStructBound);
    }

    std::int32_t Load32() {
        const std::uint8_t* p = data_.data() + pos_;
        const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                (static_cast<std::uint32_t>(p[2]) << 16) |
                                (static_cast<std::uint32_t>(p[3]) << 24);
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::size_t bound_;
};
