// Character creation: every step, premium choices granted by a video, the look chooser, the name
// entry's refusals, the summary and the start.
#include <set>

#include "tests/screens/front_fixture.hpp"

#include "model/random.hpp"
#include "screens/looks.hpp"
#include "screens/name_check.hpp"

namespace {

TEST_F(前台测试, 整个创建流程_付费选项由视频授予) {
    启动();
    打开存档面板();
    d->tap("存档0");
    d->settle();
    EXPECT_EQ(属性行(), (std::vector<std::string>{"选择角色性别", "", "", "", ""}));
    EXPECT_EQ(d->texts("选项列表"), (std::vector<std::string>{"雌雄共体", "广告", "男", "", "女", ""}));

    // Premium sex: nothing changes until the video is watched.
    d->tap("雌雄共体");
    d->settle();
    EXPECT_EQ(存档面板()->角色->性别, 0);  // a new character's default, not a choice
    EXPECT_EQ(属性行()[1], "");
    广告("ok");
    EXPECT_EQ(属性行(), (std::vector<std::string>{"选择角色性别　雌雄共体", "选择出身", "", "", ""}));
    EXPECT_EQ(d->texts("选项列表"), (std::vector<std::string>{"修仙世家", "广告", "豪门", "", "凡人", ""}));

    // Premium origin skipped: nothing; then granted.
    d->tap("修仙世家");
    广告("skip");
    EXPECT_EQ(属性行()[1], "选择出身");
    d->tap("修仙世家");
    广告("ok");
    EXPECT_EQ(存档面板()->角色->出身, 0);
    EXPECT_EQ(属性行()[1], "选择出身　修仙世家");
    EXPECT_EQ(属性行()[2], "给角色起个名字吧");

    // The name: refused with a hint when blank or with control characters; kept as typed.
    d->tap("确定");
    d->settle();
    EXPECT_EQ(d->text("提示"), "请先输入名字");
    d->type("输入框", "　 ");
    d->tap("确定");
    EXPECT_EQ(d->text("提示"), "请先输入名字");
    d->type("输入框", "甲\x01");
    d->tap("确定");
    EXPECT_EQ(d->text("提示"), "名字不能含有控制字符");
    EXPECT_EQ(属性行()[2], "给角色起个名字吧");
    d->type("输入框", "<b>甲</b>");
    d->tap("确定");
    d->settle();
    EXPECT_EQ(存档面板()->角色->名称, "<b>甲</b>");
    EXPECT_EQ(属性行()[2], "给角色起个名字吧　<b>甲</b>");  // shown literally, never as markup
    EXPECT_EQ(属性行()[3], "您的修炼天赋");

    d->tap("普通");
    d->settle();
    EXPECT_EQ(存档面板()->角色->资质, 2);
    EXPECT_EQ(属性行()[3], "您的修炼天赋　普通");
    EXPECT_EQ(属性行()[4], "选择角色外形");
    EXPECT_FALSE(可见("1"));

    // The look of 雌雄共体: a float draw picks the set, the female set draws its hair.
    ScriptedRandom 抽签{0.75f, int32_t{3}, 0.5f};
    {
        ScopedRandomSource 用(抽签);
        d->tap("选择");
        d->settle();
        EXPECT_TRUE(可见("皮肤面板"));
        EXPECT_EQ(存档面板()->皮肤[3], "皮肤/女/头发（女）3");
        d->tap("换一个");
        d->settle();
    }
    EXPECT_EQ(存档面板()->皮肤, (std::vector<std::string>{"皮肤/男/头发（后）1", "皮肤/男/头像男1",
                                                          "皮肤/男/衣服1", "皮肤/男/头发（男）1"}));
    auto* 身体 = 存档面板()->获取UI<engine::Image>("身体");
    ASSERT_NE(身体, nullptr);
    ASSERT_NE(身体->sprite(), nullptr);
    EXPECT_EQ(身体->sprite()->path(), "皮肤/男/头像男1");
    EXPECT_EQ(身体->node().size(), (engine::Vec2{400, 520}));
    d->tap("就这样");
    d->settle();
    EXPECT_FALSE(可见("皮肤面板"));
    EXPECT_EQ(属性行(), (std::vector<std::string>{"选择角色性别　雌雄共体", "选择出身　修仙世家",
                                                  "给角色起个名字吧　<b>甲</b>", "您的修炼天赋　普通",
                                                  "选择角色外形　已选定"}));
    EXPECT_EQ(存档面板()->角色->皮肤数组, 存档面板()->皮肤);
    EXPECT_TRUE(可见("删除存档"));
    ASSERT_TRUE(可见("1"));

    // Start: the protagonist is generated into the slot, which becomes the current one.
    auto 新玩家 = 存档面板()->玩家;
    auto 新角色 = 存档面板()->角色;
    d->tap("踏上仙路");
    EXPECT_EQ(资源->存档->存档数组[0], 新玩家);
    EXPECT_EQ(新玩家->角色, 新角色);
    EXPECT_EQ(资源->存档->当前存档索引, 0);
    EXPECT_EQ(新角色->名称, "<b>甲</b>");
    EXPECT_EQ(新角色->关系1, 0);
    EXPECT_NE(新角色->境界, nullptr);
    d->settle();
    ASSERT_TRUE(资源->面板字典.contains("主页"));
    EXPECT_EQ(资源->面板字典.at("主页")->node().parent(), 资源->层级.at(1).get());
    // The slot panel's listeners left with it.
    EXPECT_NO_THROW(事件->触发事件("更新属性", int32_t{0}, int32_t{0}, std::string("雌雄共体")));
    EXPECT_EQ(存档面板(), nullptr);
}

// What each choice gives, told before it is made, from the same ranges the rules draw from.
TEST_F(前台测试, 出身与资质先说明所给_踏上仙路前说明将掷的范围) {
    启动();
    打开存档面板();
    d->tap("存档0");
    d->settle();
    EXPECT_EQ(d->text("选项说明"), "");
    d->tap("男");
    d->settle();
    EXPECT_EQ(d->text("选项说明"),
              "修仙世家　天赋50–200　父母筑基大圆满–元婴九重　8岁极品补药　10岁次品功法\n"
              "豪门　天赋40–60　父母炼气大圆满–筑基九重　8岁中品补药　10岁下品功法\n"
              "凡人　天赋20–40　父母凡人–炼气九层　8岁下品补药　10岁上品功法\n"
              "父母的境界越高，儿时得到的武器、防具、灵石与宠物越好。");
    d->tap("豪门");
    d->settle();
    d->type("输入框", "甲");
    d->settle();
    d->tap("确定");
    d->settle();
    EXPECT_EQ(d->text("选项说明"), "资质只是一个称号，记在此生里，不改变天赋与任何属性。");
    d->tap("普通");
    d->settle();
    EXPECT_EQ(d->text("选项说明"), "");  // the look step; the aptitude's word was on its own step
    d->tap("选择");
    d->settle();
    d->tap("就这样");
    d->settle();
    EXPECT_EQ(d->text("选项说明"),
              "踏上仙路时按出身掷出：豪门　天赋40–60　父母炼气大圆满–筑基九重　8岁中品补药　10岁下品功法");
    d->tap("踏上仙路");
    d->settle();
    const int32_t 天赋 = 资源->玩家()->角色->天赋();
    EXPECT_GE(天赋, 40);
    EXPECT_LE(天赋, 60);
}

TEST_F(前台测试, 授予在玩家走到别步后仍作用于当前角色) {
    启动();
    打开存档面板();
    d->tap("存档0");
    d->settle();
    d->tap("雌雄共体");
    d->settle();
    d->tap("女");  // the player moves on while the video loads
    d->settle();
    EXPECT_EQ(属性行()[1], "选择出身");
    广告("ok");
    EXPECT_EQ(存档面板()->角色->性别, 0);
    EXPECT_EQ(属性行()[0], "选择角色性别　雌雄共体");
    EXPECT_EQ(属性行()[1], "选择出身");
    EXPECT_EQ(d->texts("选项列表"), (std::vector<std::string>{"修仙世家", "广告", "豪门", "", "凡人", ""}));
}

// A slot pressed while the look chooser is open starts over; the chooser closes, so its confirm
// cannot skip to the summary with the defaults. The chooser covers the slots (neither the window
// nor the driver lets a player press them), so the press comes from code.
TEST_F(前台测试, 外形选择中按存档_重新开始且选择框关闭) {
    启动();
    打开存档面板();
    d->tap("存档0");
    d->settle();
    d->tap("男");
    d->settle();
    d->tap("凡人");
    d->settle();
    d->type("输入框", "甲");
    d->tap("确定");
    d->settle();
    d->tap("普通");
    d->settle();
    d->tap("选择");
    d->settle();
    ASSERT_TRUE(可见("皮肤面板"));
    EXPECT_FALSE(d->tap_if("存档0"));
    d->scene().root().find_descendant("存档0")->get<engine::Button>()->press();
    d->settle();
    EXPECT_FALSE(可见("皮肤面板"));
    EXPECT_FALSE(d->tap_if("就这样"));
    EXPECT_EQ(属性行(), (std::vector<std::string>{"选择角色性别", "", "", "", ""}));
    EXPECT_FALSE(可见("1"));
}

TEST(皮肤, 男女与雌雄共体的抽签) {
    struct 例 {
        int32_t 性别;
        std::vector<ScriptedRandom::Value> 值;
        std::string 头发;
        std::vector<ScriptedRandom::Draw> 抽;
    };
    const auto 浮 = ScriptedRandom::float_draw();
    const auto 整 = ScriptedRandom::int_draw(1, 7);
    const std::vector<例> 例表{
        {1, {}, "皮肤/男/头发（男）1", {}},
        {2, {int32_t{6}}, "皮肤/女/头发（女）6", {整}},
        {2, {int32_t{1}}, "皮肤/女/头发（女）1", {整}},
        {0, {0.5f}, "皮肤/男/头发（男）1", {浮}},
        {0, {0.5000001f, int32_t{2}}, "皮肤/女/头发（女）2", {浮, 整}},
    };
    for (const auto& e : 例表) {
        ScriptedRandom r;
        r.push(e.值);
        ScopedRandomSource 用(r);
        const auto 皮 = 掷皮肤(e.性别);
        ASSERT_EQ(皮.size(), 4u);
        EXPECT_EQ(皮[3], e.头发);
        EXPECT_EQ(皮[0].substr(0, 皮[3].find('/', 8)), 皮[3].substr(0, 皮[3].find('/', 8)));
        EXPECT_EQ(r.draws(), e.抽);
        EXPECT_EQ(r.remaining(), 0u);
    }
}

// What text mode says of the look: each part in a player's words, so another look reads differently;
// a picture without words is said by its name.
TEST(皮肤, 用玩家的话说出外形) {
    EXPECT_EQ(描述皮肤({"皮肤/女/头发（后）1", "皮肤/女/头像女1", "皮肤/女/衣服1", "皮肤/女/头发（女）2"}),
              "发型：齐眉刘海，长发垂肩，斜插金簪　面容：柳眉杏眼，唇色淡红　衣着：浅青交领襦裙，粉色镶边　"
              "后发：长发及腰");
    EXPECT_EQ(描述皮肤({"皮肤/男/头发（后）1", "皮肤/男/头像男1", "皮肤/男/衣服1", "皮肤/男/头发（男）1"}),
              "发型：头顶束髻，横插青玉簪　面容：剑眉朗目　衣着：青灰交领长袍　后发：脑后长发束起");
    EXPECT_EQ(描述皮肤({"皮肤/男/头发（后）1", "头像"}), "面容：头像　后发：脑后长发束起");  // a short set
    EXPECT_EQ(描述皮肤({}), "");
    // Every hair style the roll can give has words of its own.
    std::set<std::string> 说法;
    for (int n = 1; n <= 6; ++n) {
        const std::string 话 = 描述皮肤({"", "", "", "皮肤/女/头发（女）" + std::to_string(n)});
        EXPECT_EQ(话.find("头发（"), std::string::npos) << 话;
        说法.insert(话);
    }
    EXPECT_EQ(说法.size(), 6u);
}

TEST(名字, 拒绝空白控制字符与过长) {
    struct 例 {
        std::string 名;
        std::string 提示;
    };
    const std::vector<例> 例表{
        {"", "请先输入名字"},
        {" 　", "请先输入名字"},
        {"李\t白", "名字不能含有控制字符"},
        {"李\n白", "名字不能含有控制字符"},
        {"李\u202e白", "名字不能含有控制字符"},
        // Format characters show nothing and still act: an Arabic letter mark, a tag, a lone joiner.
        {"李\u061c白", "名字不能含有控制字符"},
        {"李\U000E0001白", "名字不能含有控制字符"},
        {"\u200d", "名字不能含有控制字符"},
        {"李\u200b白", "名字不能含有控制字符"},
        {"李\u00ad白", "名字不能含有控制字符"},
        {"\xc0\x9b", "名字里有无法识别的字符"},  // ESC written long
        {"\xff\xfe", "名字里有无法识别的字符"},
        {"一二三四五六七八九", "名字最多8个字"},
        {"一二三四五六七八", ""},
        {"林 黛玉", ""},
        {"<color=#ff0000>x", "名字最多8个字"},
        {"A", ""},
    };
    for (const auto& e : 例表) EXPECT_EQ(名字问题(e.名, 8), e.提示) << e.名;
}

}  // namespace
