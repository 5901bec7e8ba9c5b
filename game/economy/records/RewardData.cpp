/*
 * Sets, adds up and prints reward amounts, with the type deciding which of the two fields counts.
 * Both operator+ and callers that merge lists rely on TryCombine, which ignores a record of
 * another id or type.
 */
#include "game/economy/records/RewardData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kyv {

RewardData::RewardData(std::string id, RewardTypes type, int value) {
    SetData(std::move(id), type, value);
}

void RewardData::SetData(std::string newId, RewardTypes newType, int value) {
    id = std::move(newId);
    type = newType;
    switch (type) {
        case RewardTypes::Infinite:
            number = 0;
            time = 0;
            break;
        case RewardTypes::Time:
            time = value;
            break;
        case RewardTypes::Number:
            number = value;
            break;
    }
}

void RewardData::TryCombine(const RewardData& otherReward) {
    if (id != otherReward.id || type != otherReward.type) {
        return;
    }
    // Wide sums, kept in range: a combined list must not wrap round to a negative amount.
    auto add = [](int a, int b) {
        // The sum is taken in 64 bits because int addition could overflow first: 2147483647 + 1 is
        // clamped back to 2147483647.
        const long long sum = static_cast<long long>(a) + b;
        return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
    };
    if (type == RewardTypes::Time) {
        time = add(time, otherReward.time);
    } else if (type == RewardTypes::Number) {
        number = add(number, otherReward.number);
    }
}

std::string RewardData::GetDisplayText() const {
    switch (type) {
        case RewardTypes::Number:
            return GetNumberText();
        case RewardTypes::Time:
            return GetTimeText();
        case RewardTypes::Infinite:
            break;
    }
    // Infinite has no amount to print.
    return "";
}

std::string RewardData::GetNumberText() const {
    return fmt::format("x{}", number);
}

std::string RewardData::GetTimeText() const {
    // Time is in minutes: 45 shows as "45m", 60 is already "1h" and 90 becomes "1.5h".
    if (time < 60) {
        return fmt::format("{}m", time);
    }
    // Hours as a single-precision value in its shortest form: 1h, 1.5h, 24h.
    return fmt::format("{}h", static_cast<float>(time) / 60.0f);
}

std::unique_ptr<RewardData> operator+(const RewardData& a, const RewardData& b) {
    if (a.type != b.type || a.id != b.id) {
        return nullptr;
    }
    // The copy supplies the id and type that TryCombine compares, and its amounts are cleared so
    // that a is not counted twice: 10 and 5 give 0 + 10 + 5 = 15, not 25. Clearing also drops the
    // amount that the type does not use.
    auto sum = std::make_unique<RewardData>(a);
    sum->number = 0;
    sum->time = 0;
    sum->TryCombine(a);
    sum->TryCombine(b);
    return sum;
}

}  // namespace kyv
