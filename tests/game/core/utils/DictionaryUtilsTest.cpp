/*
 * Exercises map helpers that take a map by reference or by pointer, where a null pointer turns a
 * write into nothing and a read into the caller's default. It also pins which accesses grow a
 * container. A read through the helper stores its default, and indexing the two-level table
 * creates an empty inner map, while asking that table for a key adds nothing.
 */
#include "game/core/utils/DictionaryUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>

#include "game/core/utils/MultiKeyDictionary.h"

namespace kyv {
namespace {

TEST(DictionaryUtilsTest, SafeAddIntInsertsThenAccumulates) {
    std::map<std::string, int> counters;
    DictionaryUtils::SafeAddInt(&counters, "ads", 2);
    DictionaryUtils::SafeAddInt(counters, "ads", 3);
    // An absent key counts from 0, so the first addition of -1 is stored as it is.
    DictionaryUtils::SafeAddInt(counters, "iap", -1);
    EXPECT_EQ(counters, (std::map<std::string, int>{{"ads", 5}, {"iap", -1}}));

    std::map<std::string, int>* missing = nullptr;
    DictionaryUtils::SafeAddInt(missing, "ads", 2);  // nothing happens
}

TEST(DictionaryUtilsTest, SafeGetValueStoresTheDefaultOnARead) {
    std::unordered_map<int, long long> values{{1, 10}};
    EXPECT_EQ(DictionaryUtils::SafeGetValue(values, 1, 99LL), 10);
    EXPECT_EQ(DictionaryUtils::SafeGetValue(&values, 2, 99LL), 99);
    ASSERT_EQ(values.count(2), 1u);
    EXPECT_EQ(values.at(2), 99);
    // A later read with another default sees the stored value.
    EXPECT_EQ(DictionaryUtils::SafeGetValue(values, 2, 7LL), 99);

    std::unordered_map<int, long long>* missing = nullptr;
    EXPECT_EQ(DictionaryUtils::SafeGetValue(missing, 2, 7LL), 7);
}

TEST(DictionaryUtilsTest, SafeSetAddsOrOverwrites) {
    std::map<std::string, std::string> texts{{"a", "old"}};
    DictionaryUtils::SafeSet(texts, "a", "new");
    DictionaryUtils::SafeSet(&texts, "b", "added");
    EXPECT_EQ(texts, (std::map<std::string, std::string>{{"a", "new"}, {"b", "added"}}));

    std::map<std::string, std::string>* missing = nullptr;
    DictionaryUtils::SafeSet(missing, "a", "x");
}

TEST(MultiKeyDictionaryTest, IndexerCreatesTheInnerDictionaryAndContainsKeyDoesNot) {
    MultiKeyDictionary<int, std::string, float> table;
    // Asked before the first indexing, so the count of 0 below shows that the lookup left no inner
    // map behind.
    EXPECT_FALSE(table.ContainsKey(3, "cell"));
    EXPECT_EQ(table.count(3), 0u);

    auto& inner = table[3];
    EXPECT_TRUE(inner.empty());
    EXPECT_EQ(table.count(3), 1u);
    // The outer key now exists, but both levels must hold their key for a match.
    EXPECT_FALSE(table.ContainsKey(3, "cell"));

    table[3]["cell"] = 1.5f;
    EXPECT_TRUE(table.ContainsKey(3, "cell"));
    EXPECT_FALSE(table.ContainsKey(4, "cell"));
    EXPECT_EQ(table[3]["cell"], 1.5f);
}

}  // namespace
}  // namespace kyv
