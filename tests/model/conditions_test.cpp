// The content tables' little language: conditions over named numbers and {名} templates.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/conditions.hpp"

namespace {

// The returned function owns the map by move, so it stays valid after this call. std::less<> lets
// find take the string_view without building a string, and a name not in the map yields nullopt
// rather than 0.
取值函数 值表(std::map<std::string, int64_t, std::less<>> 表) {
    return [表 = std::move(表)](std::string_view 名) -> std::optional<int64_t> {
        const auto it = 表.find(名);
        if (it == 表.end()) return std::nullopt;
        return it->second;
    };
}

}  // namespace

TEST(条件式, 比较与且或非) {
    const auto 取 = 值表({{"年龄", 30}, {"宠物数", 10}, {"有道侣", 0}, {"灵石", -5}});
    struct 例 {
        const char* 文本;
        bool 应;
    };
    // The mixed rows pin the precedence: with 宠物数 at 10, "宠物数 > 9 或 有道侣 且 年龄 == 0" is true or
    // (false and false), so true; grouping from the left would make it false.
    for (const auto& c : std::vector<例>{
             {"年龄 <= 30", true},
             {"年龄 < 30", false},
             {"年龄>29", true},  // no spaces around a comparison
             {"年龄 >= 31", false},
             {"年龄 == 30", true},
             {"年龄 != 30", false},
             {"宠物数", true},  // a bare value holds when it is not 0
             {"有道侣", false},
             {"非 有道侣", true},
             {"非 年龄 <= 30", false},  // 非 takes the whole comparison
             {"灵石 < -1", true},
             {"30 == 年龄", true},
             {"有道侣 且 年龄 == 30 或 宠物数 > 9", true},  // 且 binds before 或
             {"宠物数 > 9 或 有道侣 且 年龄 == 0", true},
             {"有道侣 或 年龄 == 0 且 宠物数 > 9", false},
         }) {
        SCOPED_TRACE(c.文本);
        EXPECT_EQ(条件式::解析(c.文本).成立(取), c.应);
    }
}

TEST(条件式, 读不了的式子说出在哪里) {
    struct 例 {
        const char* 文本;
        const char* 片段;
    };
    for (const auto& c : std::vector<例>{
             {"", "是空的"},
             {"年龄 <=", "在末尾少了一个值"},
             {"年龄 => 3", "「=>」不是比较"},
             {"年龄 > 3 并且 在学", "在「并且」处应是「且」或「或」"},
             {"年龄 > 3 且", "在末尾少了一个值"},
             {"且 在学", "在「且」处应是一个名字或整数"},
             {"3a > 1", "在「3a」处应是一个名字或整数"},
         }) {
        SCOPED_TRACE(c.文本);
        try {
            条件式::解析(c.文本);
            // Without this, a bad expression that parsed would leave the try block quietly and the
            // row would pass.
            ADD_FAILURE() << "parsed";
        } catch (const 式错误& e) {
            EXPECT_NE(std::string(e.what()).find(c.片段), std::string::npos) << e.what();
        }
    }
}

TEST(条件式, 名字只在求值时查且按出现的次序列出) {
    const auto 式 = 条件式::解析("年龄 > 寿数 且 非 在学 或 年龄 == 0");
    // 年龄 occurs twice in the expression but is listed once, at its first place.
    EXPECT_EQ(式.用到的名(), (std::vector<std::string>{"年龄", "寿数", "在学"}));
    // 寿数 stands in the first comparison, so evaluation has to look it up and fails there, although
    // parsing the same text succeeded.
    EXPECT_THROW(式.成立(值表({{"年龄", 1}})), 式错误);
}

TEST(模板, 占位与填写) {
    // Unlike 用到的名, the placeholder list keeps repeats: 名 appears at both of its positions.
    EXPECT_EQ(模板占位("发现了一群{名}（{境界}）,{名}"), (std::vector<std::string>{"名", "境界", "名"}));
    EXPECT_EQ(填写("{名}（{境界}）侮辱了您的家人", {{"名", "张三"}, {"境界", "炼气一层"}}),
              "张三（炼气一层）侮辱了您的家人");
    EXPECT_EQ(填写("无事发生", {}), "无事发生");
    EXPECT_EQ(填写("{{名}} 是 {名}", {{"名", "李四"}}), "{名} 是 李四");
    EXPECT_THROW(填写("{名}", {}), 式错误);
    // The last of these shows that a format specification after the name is refused, not ignored.
    for (const char* 坏 : {"{名", "名}", "{}", "{名:>5}"}) EXPECT_THROW(模板占位(坏), 式错误) << 坏;
}
