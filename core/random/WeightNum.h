#pragma once
// Picks from parallel lists of items and weights: by weight, or the next item in turn.
//
// The lists are the caller's own, kept by reference (they must outlive the picker or be replaced by the next
// InitData); GetDataNotRepeat removes what it picks from both. The weighted pick draws over the sum of the
// weights truncated to whole numbers but walks the untruncated weights, which skews fractional weights; the
// game only passes whole numbers. Draws come from engine::Random. Main thread only.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Error.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

template <class T>
class WeightNum {
public:
    std::vector<T>* Data = nullptr;
    std::vector<float>* Weights = nullptr;
    // The number of weights when the lists were given.
    int32_t Length = 0;
    float Total = 0.0f;
    int32_t normalIndex = 0;

    void InitData(std::vector<T>& datas, std::vector<float>& weights) {
        Data = &datas;
        Weights = &weights;
        Length = static_cast<int32_t>(weights.size());
        Total = static_cast<float>(GetTotal(weights));
        normalIndex = 0;
    }

    // weightRandom: a draw r in [0, Total] goes to the first item whose running weight sum reaches r (a draw
    // on a boundary goes to the earlier item; a draw of 0 to item 0 whatever its weight), item 0 when none
    // does. Otherwise the items in list order, cyclically.
    T GetData(bool weightRandom) {
        const T& first = ItemAt(0);
        if (!weightRandom) {
            const std::size_t at = static_cast<std::size_t>(normalIndex) % Data->size();
            normalIndex = normalIndex == std::numeric_limits<int32_t>::max() ? 0 : normalIndex + 1;
            return (*Data)[at];
        }
        const float r = engine::Random::Range(0.0f, Total);
        float sum = 0.0f;
        for (int32_t i = 0; i < Length; ++i) {
            sum += WeightAt(i);
            if (r <= sum) return ItemAt(i);
        }
        return first;
    }

    // A weighted pick over the current lists (an integer draw in [0, total)) that removes the picked entry
    // from both lists.
    T GetDataNotRepeat() {
        ItemAt(0);
        const int32_t total = GetTotal(*Weights);
        const int32_t r = engine::Random::Range(0, total);
        float sum = 0.0f;
        std::size_t picked = 0;
        for (std::size_t i = 0; i < Weights->size(); ++i) {
            sum += (*Weights)[i];
            if (static_cast<float>(r) <= sum) {
                picked = i;
                break;
            }
        }
        T item = ItemAt(static_cast<int32_t>(picked));
        Data->erase(Data->begin() + static_cast<std::ptrdiff_t>(picked));
        if (picked < Weights->size()) Weights->erase(Weights->begin() + static_cast<std::ptrdiff_t>(picked));
        return item;
    }

    // The sum of the weights, each truncated toward zero first.
    static int32_t GetTotal(const std::vector<float>& arr) {
        int64_t sum = 0;
        for (const float w : arr) sum += engine::Mathf::TruncateToInt(w);
        if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
        if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(sum);
    }

private:
    const T& ItemAt(int32_t i) const {
        if (Data == nullptr) throw engine::NullReferenceError();
        if (i < 0 || static_cast<std::size_t>(i) >= Data->size()) {
            throw engine::OutOfRangeError("WeightNum has no item " + std::to_string(i));
        }
        return (*Data)[static_cast<std::size_t>(i)];
    }

    float WeightAt(int32_t i) const {
        if (static_cast<std::size_t>(i) >= Weights->size()) {
            throw engine::OutOfRangeError("WeightNum has no weight " + std::to_string(i));
        }
        return (*Weights)[static_cast<std::size_t>(i)];
    }
};
