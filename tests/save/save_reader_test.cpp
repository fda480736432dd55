// Texts that parse as JSON but hold what no life can be played with: each is damage, named where.
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "model/number_bounds.hpp"
#include "model/records.hpp"
#include "save/save_json.hpp"

namespace {

using json = nlohmann::json;

// One life: a protagonist with a realm, a sword and a pet (a companion with a realm of its own).
std::string 一局文本() {
    存档数据 根(5);
    auto 槽 = std::make_shared<玩家>(空白构造);
    槽->地点 = std::make_shared<地点>();
    槽->地点->价值范围 = "5-20";
    槽->坐骑列表.insert("马匹", {true, 0, 0.2f});
    槽->坐骑 = {"马匹", 0.2f};
    auto 主 = std::make_shared<角色>();
    主->境界 = std::make_shared<境界>();
    主->境界->等级 = 2;
    主->武器 = std::make_shared<道具>();
    auto 宠 = std::make_shared<角色>();
    宠->关系1 = 4;
    宠->境界 = std::make_shared<境界>();
    宠->境界->等级 = 1;
    主->宠物列表 = {宠};
    槽->角色 = 主;
    根.存档数组[0] = 槽;
    return 序列化存档(根);
}
json 一局() {
    return json::parse(一局文本());
}

// The reason given for refusing 文本, or "" when it was read.
std::string 拒绝原因(const std::string& 文本) {
    try {
        解析存档(文本);
        return "";
    } catch (const 存档损坏& e) {
        return e.what();
    }
}

}  // namespace

TEST(存档读入, AFileThatParsesButHoldsNoPlayableLifeIsDamage) {
    struct 情形 {
        const char* 名;
        void (*改)(json&);
        const char* 位置;  // the start of the reason
        const char* 说明;
    };
    const 情形 情形表[] = {
        {"used slot without protagonist", [](json& d) { d["存档数据"]["存档数组"][0]["角色"] = nullptr; },
         "存档数据.存档数组[0].角色：", "主角"},
        {"protagonist without realm", [](json& d) { d["角色"][0]["境界"] = nullptr; }, "角色[0].境界：",
         "境界"},
        {"companion without realm", [](json& d) { d["角色"][1]["境界"] = nullptr; }, "角色[1].境界：",
         "境界"},
        {"slot without place", [](json& d) { d["存档数据"]["存档数组"][0]["地点"] = nullptr; },
         "存档数据.存档数组[0].地点：", "地点"},
        {"empty range", [](json& d) { d["存档数据"]["存档数组"][0]["地点"]["价值范围"] = ""; },
         "存档数据.存档数组[0].地点.价值范围：", "范围"},
        {"range without hyphen", [](json& d) { d["存档数据"]["存档数组"][0]["地点"]["价值范围"] = "20"; },
         "存档数据.存档数组[0].地点.价值范围：", "没有连字符"},
        {"range of words", [](json& d) { d["存档数据"]["存档数组"][0]["地点"]["价值范围"] = "五-二十"; },
         "存档数据.存档数组[0].地点.价值范围：", "十进制"},
        {"base health at the int32 limit", [](json& d) { d["角色"][0]["_血量上限"] = INT32_MAX; },
         "角色[0]._血量上限：", "数值超出范围"},
        {"lifespan at the int32 floor", [](json& d) { d["角色"][0]["_年龄上限"] = INT32_MIN; },
         "角色[0]._年龄上限：", "数值超出范围"},
        {"realm bonus past the bound", [](json& d) { d["境界"][0]["年龄"] = 数值界限 + 1; }, "境界[0].年龄：",
         "数值超出范围"},
        {"realm level whose square overflows", [](json& d) { d["境界"][0]["等级"] = 境界等级界限 + 1; },
         "境界[0].等级：", "应在 1 到"},
        {"weapon attack past the bound", [](json& d) { d["道具"][0]["攻击力"] = -数值界限 - 1; },
         "道具[0].攻击力：", "数值超出范围"},
        {"mount price at the int32 limit",
         [](json& d) { d["存档数据"]["存档数组"][0]["坐骑列表"][0][2] = INT32_MAX; },
         "存档数据.存档数组[0].坐骑列表[0]：", "数值超出范围"},
        {"escape chance beyond float", [](json& d) { d["存档数据"]["存档数组"][0]["坐骑"][1] = 1e39; },
         "存档数据.存档数组[0].坐骑：", "数值超出范围"},
        {"ascensions at the int32 limit", [](json& d) { d["存档数据"]["飞升次数"] = INT32_MAX; },
         "存档数据.飞升次数：", "数值超出范围"},
    };
    const json 原 = 一局();
    ASSERT_EQ(拒绝原因(原.dump()), "");
    for (const auto& c : 情形表) {
        SCOPED_TRACE(c.名);
        json d = 原;
        c.改(d);
        const std::string 原因 = 拒绝原因(d.dump());
        EXPECT_EQ(原因.rfind(c.位置, 0), 0u) << 原因;
        EXPECT_NE(原因.find(c.说明), std::string::npos) << 原因;
    }
}

// At the bounds a life is still read, and what the rules compute from it stays in range (the
// sanitizer build aborts on an overflow).
TEST(存档读入, NumbersAtTheBoundsAreReadAndComputeWithoutOverflow) {
    json d = 一局();
    for (const char* 键 : {"_血量", "_血量上限", "_灵力上限", "_攻击", "_防御", "_年龄", "_年龄上限"})
        d["角色"][0][键] = 数值界限;
    for (const char* 键 : {"血量", "灵力", "攻击力", "防御力", "年龄"}) d["境界"][0][键] = 数值界限;
    d["境界"][0]["等级"] = 境界等级界限;
    d["道具"][0]["攻击力"] = 数值界限;
    const auto 根 = 解析存档(d.dump());
    auto& 主 = *根->存档数组[0]->角色;
    EXPECT_EQ(主.血量上限(), 2 * 数值界限);
    EXPECT_EQ(主.攻击(), 3 * 数值界限);
    EXPECT_EQ(主.年龄上限(), 2 * 数值界限);
    主.恢复血灵();
    EXPECT_GT(主._血量, 数值界限);
    主.宠物列表.clear();
}

TEST(存档读入, AKeyGivenTwiceIsDamageAtAnyLevel) {
    const std::string 文本 = 一局文本();
    // A second, empty root after the real one: read plainly, the later one would win and hide the life.
    std::string 两个根 = 文本;
    两个根.insert(
        两个根.size() - 1,
        R"(,"存档数据":{"存档数量":1,"存档上限":5,"存档数组":[null,null,null,null,null],"当前存档索引":-1,"飞升次数":0})");
    EXPECT_EQ(拒绝原因(两个根), "存档：键「存档数据」出现了两次");

    std::string 两个名称 = 文本;
    两个名称.insert(两个名称.find(R"("名称":)", 两个名称.find(R"("角色":[)")), R"("名称":"甲",)");
    EXPECT_EQ(拒绝原因(两个名称).rfind("角色[0]：键「名称」出现了两次", 0), 0u) << 拒绝原因(两个名称);

    std::string 地点两个名称 = 文本;
    地点两个名称.insert(地点两个名称.find(R"("地点":{)") + 10, R"("名称":"甲",)");
    EXPECT_EQ(拒绝原因(地点两个名称), "存档数据.存档数组[0].地点：键「名称」出现了两次");
}

// A table entry is made before it is read; entries that cannot be a record are refused first, so a
// table of nulls or empty objects costs no character per few bytes.
TEST(存档读入, TableEntriesThatCannotBeRecordsAreRefusedAndDeepNestingToo) {
    json d = 一局();
    d["角色"].push_back(nullptr);
    EXPECT_EQ(拒绝原因(d.dump()), "角色[2]：应为对象");
    d["角色"].back() = json::object();
    EXPECT_EQ(拒绝原因(d.dump()), "角色[2].xb：缺少这一项");

    std::string 深 = 一局().dump();
    深.insert(深.size() - 1, ",\"另\":" + std::string(100, '[') + std::string(100, ']'));
    EXPECT_NE(拒绝原因(深).find("嵌套超过"), std::string::npos) << 拒绝原因(深);
}

// 一命 is written only when some life has it, so a save without one stays the older format byte for
// byte; with one, the newer format, read back as written.
TEST(存档读入, 一命只在有时才写_格式随之而升_读回如写) {
    const auto 无 = 一局();
    EXPECT_EQ(无["格式版本"], 4);
    EXPECT_FALSE(无["存档数据"]["存档数组"][0]["经历"].contains("一命"));
    EXPECT_FALSE(解析存档(一局文本())->存档数组[0]->经历.一命);

    auto 根 = 解析存档(一局文本());
    根->存档数组[0]->经历.一命 = true;
    根->存档数组[0]->经历.已了 = true;
    往生记录 r;
    r.编号 = 7;
    r.一命 = true;
    根->往生.记下(r);
    const auto 文本 = 序列化存档(*根);
    EXPECT_EQ(json::parse(文本)["格式版本"], 存档格式版本);
    const auto 回 = 解析存档(文本);
    EXPECT_TRUE(回->存档数组[0]->经历.一命);
    EXPECT_TRUE(回->存档数组[0]->经历.已了);
    ASSERT_EQ(回->往生.记录.size(), 1u);
    EXPECT_TRUE(回->往生.记录[0].一命);
    EXPECT_EQ(序列化存档(*回), 文本);
    EXPECT_NE(拒绝原因(std::string(文本).replace(文本.find("\"一命\":true"), 11, "\"一命\":1")), "");
}
