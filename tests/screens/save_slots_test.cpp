// The save-slot panel: the slot list, selection, unlocking, deleting, leaving.
#include "tests/screens/front_fixture.hpp"

#include "framework/settings.hpp"
#include "model/random.hpp"

#include <fmt/format.h>

namespace {

// Matches 属性行(), which reads 属性0 to 属性4, so it needs exactly five entries. It is what the summary
// reads while no used slot is shown.
const std::vector<std::string> 空行(5, "");

TEST_F(前台测试, 首次打开_一个新游戏一个待解锁) {
    启动();
    打开存档面板();
    EXPECT_EQ(存档列表(), (std::vector<std::string>{"新游戏", "新游戏(广告解锁)"}));
    EXPECT_EQ(d->text("飞升次数"), "成功飞升次数：0");
    EXPECT_EQ(属性行(), 空行);
    EXPECT_FALSE(可见("1"));
    EXPECT_FALSE(可见("皮肤面板"));
    EXPECT_EQ(d->text("存档提示"), "");
    // Opening the panel with no save on disk builds the list from defaults and writes nothing.
    EXPECT_FALSE(std::filesystem::exists(存档文件()));
}

TEST_F(前台测试, 五个都已解锁_没有待解锁按钮_已用存档显示概要) {
    启动();
    存档数据 根(5);
    // 存档数量 is how many of the five places are open. The list shows that many rows plus one locked
    // row while a place is left: 1 gives two rows, 2 gives three, and 5 gives five with no locked
    // row.
    根.存档数量 = 5;
    根.飞升次数 = 3;
    auto 玩家1 = std::make_shared<玩家>(资源脚本::单例());
    玩家1->角色 = std::make_shared<角色>();
    玩家1->角色->生成主角(资源脚本::单例());
    玩家1->角色->_年龄 = 16;
    玩家1->灵石(250);
    // Slot 1 rather than 0, so the label has to land on the row of its own index, with new slots
    // on both sides.
    根.存档数组[1] = 玩家1;
    写存档(根);
    // Taken from the generated character, so the expected label follows whatever realm 生成主角 gives.
    const std::string 境界名 = 玩家1->角色->境界->名称;

    打开存档面板();
    EXPECT_EQ(存档列表(), (std::vector<std::string>{"新游戏", "16岁　" + 境界名 + "　灵石250", "新游戏",
                                                    "新游戏", "新游戏"}));
    EXPECT_EQ(d->text("飞升次数"), "成功飞升次数：3");

    // A used slot goes straight to its summary, with the delete and start buttons.
    d->tap("存档1");
    d->settle();
    // This character was loaded from disk by the panel and is not the object built above. The
    // reference is good only while the panel stays open and keeps this slot selected.
    const auto& 主角 = *存档面板()->角色;
    EXPECT_EQ(属性行(),
              (std::vector<std::string>{"选择角色性别　" + 主角.性别名称(), "选择出身　" + 主角.出身名称(),
                                        "给角色起个名字吧　" + 主角.名称, "您的修炼天赋　" + 主角.资质名称(),
                                        "选择角色外形　已选定"}));
    EXPECT_TRUE(可见("1"));
    EXPECT_TRUE(可见("删除存档"));
}

TEST_F(前台测试, 开始已用存档不重新生成主角) {
    启动();
    存档数据 根(5);
    auto 玩家0 = std::make_shared<玩家>(资源脚本::单例());
    玩家0->角色 = std::make_shared<角色>();
    玩家0->角色->生成主角(资源脚本::单例());
    // A fixed name and look mark this life, so a protagonist generated anew at the start would be
    // noticed.
    玩家0->角色->名称 = "旧人";
    玩家0->角色->皮肤数组 = {"皮肤/男/头发（后）1", "皮肤/男/头像男1", "皮肤/男/衣服1",
                             "皮肤/男/头发（男）1"};
    根.存档数组[0] = 玩家0;
    写存档(根);
    打开存档面板();
    d->tap("存档0");
    d->settle();
    // Holding the pointer keeps the character alive after the panel closes, so the later
    // comparison can show that play goes on with this very object and not with an equal copy.
    const auto 读入 = 存档面板()->角色;
    // A copy taken before the start, since the same object is compared with it afterwards.
    const auto 天赋 = 读入->_天赋;
    d->tap("踏上仙路");
    d->settle();
    EXPECT_EQ(资源->存档->存档数组[0]->角色, 读入);
    EXPECT_EQ(读入->名称, "旧人");
    EXPECT_EQ(读入->_天赋, 天赋);
    EXPECT_EQ(资源->存档->当前存档索引, 0);
    EXPECT_TRUE(资源->面板字典.contains("主页"));
}

TEST_F(前台测试, 选中标记随按下移动_待解锁不改选中) {
    启动();
    存档数据 根(5);
    // Two open slots make row 2 the locked one, which is pressed last.
    根.存档数量 = 2;
    写存档(根);
    打开存档面板();
    d->tap("存档0");
    d->settle();
    EXPECT_EQ(存档列表(), (std::vector<std::string>{"新游戏(选中)", "新游戏", "新游戏(广告解锁)"}));
    d->tap("存档1");
    d->settle();
    EXPECT_EQ(存档列表(), (std::vector<std::string>{"新游戏", "新游戏(选中)", "新游戏(广告解锁)"}));
    EXPECT_EQ(存档面板()->操作存档索引, 1);
    // Kept only to compare addresses: a press on the locked row must not replace the panel's
    // character.
    auto* 角色前 = 存档面板()->角色.get();

    d->tap("存档2");
    d->settle();
    EXPECT_EQ(存档列表(), (std::vector<std::string>{"新游戏", "新游戏(选中)", "新游戏(广告解锁)"}));
    EXPECT_EQ(存档面板()->操作存档索引, 1);
    EXPECT_EQ(存档面板()->角色.get(), 角色前);
    EXPECT_EQ(属性行(), 空行);
    EXPECT_FALSE(可见("1"));
    // The press did reach the video. Autoplay is off in the fixture, so it stays loading until the
    // test answers it, and nothing is unlocked here.
    EXPECT_TRUE(视频->加载中());
}

TEST_F(前台测试, 待解锁存档_看完解锁_跳过不解锁) {
    启动();
    打开存档面板();
    d->tap("新游戏(广告解锁)");
    广告("skip");
    // A skipped video leaves the count at 1, so the list is the one first shown and no file is
    // written.
    EXPECT_EQ(存档列表(), (std::vector<std::string>{"新游戏", "新游戏(广告解锁)"}));
    EXPECT_EQ(视频->提示记录().back(), "奖励广告未播放完成,无法获得奖励");
    EXPECT_FALSE(std::filesystem::exists(存档文件()));

    d->tap("新游戏(广告解锁)");
    广告("ok");
    EXPECT_EQ(存档列表(), (std::vector<std::string>{"新游戏", "新游戏", "新游戏(广告解锁)"}));
    // The unlock has to show in the root in memory and in the file read back, because the panel
    // reads the file afresh when it is next opened.
    EXPECT_EQ(资源->存档->存档数量, 2);
    EXPECT_EQ(读存档()->存档数量, 2);
}

TEST_F(前台测试, 删除已用存档_留下新游戏并写档) {
    启动();
    存档数据 根(5);
    根.存档数量 = 2;
    auto 玩家0 = std::make_shared<玩家>(资源脚本::单例());
    玩家0->角色 = std::make_shared<角色>();
    玩家0->角色->生成主角(资源脚本::单例());
    根.存档数组[0] = 玩家0;
    写存档(根);
    打开存档面板();
    d->tap("存档0");
    d->settle();
    // A used slot asks first: 取消 keeps the life, on disk too; 确定 deletes it as before.
    d->tap("删除存档");
    d->settle();
    EXPECT_TRUE(可见("删除后此生将无法找回"));
    d->tap("取消");
    d->settle();
    EXPECT_FALSE(可见("删除后此生将无法找回"));
    // 读存档 reads the file again, so this checks the disk and not the root the panel holds.
    EXPECT_NE(读存档()->存档数组[0], nullptr);
    EXPECT_TRUE(可见("1"));
    d->tap("删除存档");
    d->settle();
    d->tap("确定");
    d->settle();
    EXPECT_EQ(存档列表(), (std::vector<std::string>{"新游戏", "新游戏", "新游戏(广告解锁)"}));
    EXPECT_EQ(属性行(), 空行);
    EXPECT_FALSE(可见("1"));
    auto 读回 = 读存档();
    EXPECT_EQ(读回->存档数组[0], nullptr);
    // Deleting empties the place but keeps the unlock: the count stays 2, hence two new rows and
    // still one locked row.
    EXPECT_EQ(读回->存档数量, 2);
}

TEST_F(前台测试, 返回丢弃未开始的主角_不写档也不再收事件) {
    启动();
    打开存档面板();
    d->tap("存档0");
    d->settle();
    // Choosing a sex begins a protagonist that exists only in memory until the life is started.
    d->tap("男");
    d->settle();
    d->tap("返回");
    d->settle();
    EXPECT_EQ(存档面板(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(存档文件()));
    // Its listeners went with it: a late grant reaches nobody.
    EXPECT_NO_THROW(事件->触发事件("更新属性", int32_t{1}, int32_t{0}, std::string("修仙世家")));
    EXPECT_NO_THROW(事件->触发事件("广告1播放完毕"));

    打开存档面板();  // the save root is read afresh; slot 0 is still new
    EXPECT_EQ(存档列表(), (std::vector<std::string>{"新游戏", "新游戏(广告解锁)"}));
}

TEST_F(前台测试, 损坏的存档文件_提示玩家且不覆盖) {
    启动();
    std::filesystem::create_directories(存档文件().parent_path());
    // The text stops where a value should follow, so it cannot be parsed as JSON.
    std::ofstream(存档文件()) << "{\"格式版本\": 1, \"存档数量\": ";
    打开存档面板();
    EXPECT_FALSE(d->text("存档提示").empty());
    EXPECT_EQ(存档列表(), (std::vector<std::string>{"新游戏", "新游戏(广告解锁)"}));
    bool 留着 = false;
    // The kept copy is found by its content, so the test doesn't depend on the name it was given.
    // The save path itself is left out, because a damaged file still lying there would not count
    // as set aside.
    for (const auto& f : std::filesystem::directory_iterator(存档文件().parent_path())) {
        std::ifstream in(f.path());
        std::stringstream s;
        s << in.rdbuf();
        if (f.path() != 存档文件() && s.str() == "{\"格式版本\": 1, \"存档数量\": ") 留着 = true;
    }
    EXPECT_TRUE(留着);
}

}  // namespace

TEST_F(前台测试, 很长的存档标签留在按钮里_选中后也是一行) {
    启动();
    存档数据 根(5);
    auto 玩家1 = std::make_shared<玩家>(资源脚本::单例());
    玩家1->角色 = std::make_shared<角色>();
    玩家1->角色->生成主角(资源脚本::单例());
    // Four digits of age and the nineteen digits of INT64_MAX make a very wide label, and
    // selecting the slot lengthens it by the mark.
    玩家1->角色->_年龄 = 9999;
    玩家1->灵石(INT64_MAX);
    根.存档数组[0] = 玩家1;
    写存档(根);
    打开存档面板();
    d->tap("存档0");
    d->settle();
    ASSERT_NE(d->find_visible("存档0"), nullptr);
    auto& 钮 = *d->find_visible("存档0");
    auto* 标签 = 钮.get<engine::Text>();
    const std::string 文本 = fmt::format("9999岁　{0}　灵石{1}(选中)", 玩家1->角色->境界->名称, INT64_MAX);
    EXPECT_EQ(标签->plain_text(), 文本);
    // Both checks are needed: the text takes one line at the button's width, and that line is no
    // wider than the button.
    EXPECT_EQ(标签->lines(钮.rect_size().x).size(), 1u);
    EXPECT_LE(标签->preferred_width(), 钮.rect_size().x);
    // A short label keeps the template's size.
    EXPECT_EQ(d->find_visible("存档1")->get<engine::Text>()->font_size(), 40);
}

// The summary's lines grow with the text size; the card grows with them and the options follow
// below, so nothing overlaps.
TEST_F(前台测试, 字号特大时存档概要的行变大_卡片长高_选项在下面) {
    启动();
    存档数据 根(5);
    auto 玩家1 = std::make_shared<玩家>(资源脚本::单例());
    玩家1->角色 = std::make_shared<角色>();
    玩家1->角色->生成主角(资源脚本::单例());
    玩家1->角色->名称 = "慕容长生不老";
    根.存档数组[0] = 玩家1;
    写存档(根);
    // Set before the panel is opened, so its first layout already uses the large size.
    d->scene().text_scale(字号倍数("特大"));
    打开存档面板();
    d->tap("存档0");
    d->settle();
    d->frames(1);
    auto* 卡 = d->find_visible("属性卡");
    ASSERT_NE(卡, nullptr);
    const engine::Rect 框 = 卡->world_rect();
    // The running limit for the rows. It starts at the card's top edge, y plus height, and each
    // row then lowers it to its own bottom edge.
    float 上一行底 = 框.y + 框.h;
    engine::Node* 立绘 = 卡->find("存档立绘");
    ASSERT_NE(立绘, nullptr);
    const float 立绘左 = 立绘->world_rect().x;
    for (int i = 0; i < 5; ++i) {
        engine::Node& 行 = 卡->at("属性" + std::to_string(i));
        auto* t = 行.get<engine::Text>();
        SCOPED_TRACE(t->plain_text());
        EXPECT_FLOAT_EQ(t->font_size(), 38 * 字号倍数("特大"));
        const engine::Rect r = 行.world_rect();
        // The half unit of slack here and below absorbs rounding in the layout. A row must be at
        // least one line high, and may be higher when its text wraps.
        EXPECT_GE(r.h + 0.5f, t->line_height());
        EXPECT_LE(r.y + r.h, 上一行底 + 0.5f);  // below the line before it (y grows upwards)
        EXPECT_GE(r.y, 框.y - 0.5f);            // inside the card
        EXPECT_LE(r.x + r.w, 立绘左);           // wrapping short of the portrait
        上一行底 = r.y;
    }
    const engine::Rect 选项 = d->find_visible("选项列表")->world_rect();
    // The top of the options is compared with the bottom of the card, so a card that grew without
    // pushing them down would fail.
    EXPECT_LE(选项.y + 选项.h, 框.y + 0.5f);
    d->scene().text_scale(1);
}
