/*
 * Pins down the dictionary's contract: iteration follows insertion order, whatever the key order,
 * while lookup goes by key. Inserting, assigning and erasing must keep both views in step.
 */
#include "model/ordered_dict.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> 键序(const 有序字典<int, std::string>& d) {
    std::vector<int> ks;
    for (const auto& [k, v] : d) ks.push_back(k);
    return ks;
}

}  // namespace

TEST(有序字典Test, EnumeratesInInsertionOrderNotKeyOrder) {
    有序字典<int, std::string> d;
    for (int k : {30, 5, 90, 0}) EXPECT_TRUE(d.insert(k, std::to_string(k)));
    EXPECT_EQ(键序(d), (std::vector<int>{30, 5, 90, 0}));
    EXPECT_EQ(d.size(), 4u);
    EXPECT_EQ(d.at(90), "90");
    EXPECT_TRUE(d.contains(5));
    EXPECT_FALSE(d.contains(6));
    EXPECT_EQ(d.find(6), d.end());
}

TEST(有序字典Test, ExistingKeyIsNotReplacedOrMoved) {
    有序字典<int, std::string> d;
    d.insert(1, "a");
    d.insert(2, "b");
    // insert reports false and leaves the old value, unlike operator[] below, which overwrites it
    // but keeps the key's place.
    EXPECT_FALSE(d.insert(1, "c"));
    EXPECT_EQ(d.at(1), "a");
    d[1] = "d";  // operator[] assigns in place
    d[3];        // and appends a new key
    EXPECT_EQ(键序(d), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(d.at(1), "d");
}

TEST(有序字典Test, EraseKeepsTheOrderAndTheIndexOfTheRest) {
    有序字典<int, std::string> d;
    for (int k : {4, 3, 2, 1}) d.insert(k, std::to_string(k));
    // Removing the second entry shifts 2 and 1 forward, so the lookups below would miss or hit a
    // neighbour if positions were not updated.
    EXPECT_TRUE(d.erase(3));
    EXPECT_FALSE(d.erase(3));
    EXPECT_EQ(键序(d), (std::vector<int>{4, 2, 1}));
    EXPECT_EQ(d.at(1), "1");
    EXPECT_EQ(d.find(2)->second, "2");
}

TEST(有序字典Test, MissingKeyThrowsNamingIt) {
    有序字典<std::string, int> d;
    try {
        d.at("马匹");
        // Reached only if at() returns, which would otherwise let the test pass without checking
        // the message.
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("马匹"), std::string::npos);
    }
}
