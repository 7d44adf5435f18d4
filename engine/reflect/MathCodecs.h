/*
 * Converts small groups of floats through one shared template. Each FieldCodec specialisation
 * supplies only the component names, a function returning pointers to the matching members, and
 * the values to write. All three must list the components in the same order, because they are
 * matched by index. Components pass through FieldCodec<float>, so its range check and its text
 * forms for non-finite values apply here too.
 */
#pragma once
// JSON for the math value types: written as arrays ([x, y, z], [r, g, b, a]); read from an array of the
// exact length or from an object by component name ({"x": 1, "z": 2}: a missing component keeps its value).
#include <array>
#include <cstddef>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/FieldCodec.h"

namespace engine::reflect {
namespace detail {

template <class T, std::size_t N>
struct FloatTupleCodec {
    // `names` and `members` describe the components in order.
    template <class Members>
    static void Read(const Json& j, T& out, ReadScope& scope, const std::array<const char*, N>& names,
                     Members members) {
        // The pointers lead into `out` itself, so components are assigned as they are read: if the
        // third one fails, the first two have already changed.
        std::array<float*, N> slots = members(out);
        if (j.is_array()) {
            // Checked before anything is assigned, so a list of the wrong length leaves `out`
            // untouched.
            if (j.size() != N)
                scope.Fail("expected " + std::to_string(N) + " numbers, got " + std::to_string(j.size()));
            for (std::size_t i = 0; i < N; ++i) {
                ReadScope::Enter at(scope, i);
                FieldCodec<float>::Read(j[i], *slots[i], scope);
            }
            return;
        }
        if (!j.is_object())
            scope.Fail(std::string("expected a list of numbers or an object, got ") + JsonKindName(j));
        for (const auto& [key, value] : j.items()) {
            ReadScope::Enter at(scope, key);
            // Linear search where i == N means no match. For Vector3, "z" stops at 2 and fills
            // slots[2], while "w" runs to 3 and counts as unknown.
            std::size_t i = 0;
            while (i < N && key != names[i]) ++i;
            if (i == N) {
                // A lenient scope skips unknown names; otherwise they are errors, which catches
                // misspelt components.
                if (scope.lenient()) continue;
                scope.Fail("unknown component '" + key + "'");
            }
            FieldCodec<float>::Read(value, *slots[i], scope);
        }
    }
    static Json Write(const std::array<float, N>& values) {
        Json out = Json::array();
        for (float v : values) out.push_back(FieldCodec<float>::Write(v));
        return out;
    }
};

}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static void Read(const Json& j, Vector2& v, ReadScope& s) {
        detail::FloatTupleCodec<Vector2, 2>::Read(j, v, s, {"x", "y"}, [](Vector2& o) {
            return std::array<float*, 2>{&o.x, &o.y};
        });
    }
    static Json Write(const Vector2& v) { return detail::FloatTupleCodec<Vector2, 2>::Write({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& j, Vector3& v, ReadScope& s) {
        detail::FloatTupleCodec<Vector3, 3>::Read(j, v, s, {"x", "y", "z"}, [](Vector3& o) {
            return std::array<float*, 3>{&o.x, &o.y, &o.z};
        });
    }
    static Json Write(const Vector3& v) {
        return detail::FloatTupleCodec<Vector3, 3>::Write({v.x, v.y, v.z});
    }
};

template <>
struct FieldCodec<Vector4> {
    static void Read(const Json& j, Vector4& v, ReadScope& s) {
        detail::FloatTupleCodec<Vector4, 4>::Read(j, v, s, {"x", "y", "z", "w"}, [](Vector4& o) {
            return std::array<float*, 4>{&o.x, &o.y, &o.z, &o.w};
        });
    }
    static Json Write(const Vector4& v) {
        return detail::FloatTupleCodec<Vector4, 4>::Write({v.x, v.y, v.z, v.w});
    }
};

template <>
struct FieldCodec<Quaternion> {
    // The four components are stored raw and not normalised on read, so {"w": 1} changes w alone
    // and keeps x, y and z.
    static void Read(const Json& j, Quaternion& v, ReadScope& s) {
        detail::FloatTupleCodec<Quaternion, 4>::Read(j, v, s, {"x", "y", "z", "w"}, [](Quaternion& o) {
            return std::array<float*, 4>{&o.x, &o.y, &o.z, &o.w};
        });
    }
    static Json Write(const Quaternion& v) {
        return detail::FloatTupleCodec<Quaternion, 4>::Write({v.x, v.y, v.z, v.w});
    }
};

template <>
struct FieldCodec<Color> {
    // Channels are not clamped to 0..1. The list form needs alpha, so [1, 0, 0] is rejected, while
    // {"r": 1} is accepted and keeps the other channels.
    static void Read(const Json& j, Color& v, ReadScope& s) {
        detail::FloatTupleCodec<Color, 4>::Read(j, v, s, {"r", "g", "b", "a"}, [](Color& o) {
            return std::array<float*, 4>{&o.r, &o.g, &o.b, &o.a};
        });
    }
    static Json Write(const Color& v) {
        return detail::FloatTupleCodec<Color, 4>::Write({v.r, v.g, v.b, v.a});
    }
};

}  // namespace engine::reflect
