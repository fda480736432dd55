// Achievements reached as a life is played: at the year's save point and at a life's end, told only
// once their record is on disk, each kept with its first life, age and date.
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "save/achievement_file.hpp"
#include "save/save_file.hpp"
#include "save/save_writer.hpp"
#include "screens/achievement_news.hpp"
#include "tests/life/life_fixture.hpp"
#include "tests/trust/kill_points.hpp"

namespace fs = std::filesystem;

namespace {

struct 成就记事测试 : 主页测试 {
    成就记事测试() {
        成就记事::看过();
        资源->成就 = {{"而立", "活到二十一岁", 1, false, "", "年龄 >= 21"},
                      {"百岁", "活到一百岁", 2, false, "", "年龄 >= 100"},
                      {"三年无事", "三年无事发生", 1, false, "", "事件:无事发生 >= 3"},
                      {"轮回", "度过第二世", 2, false, "", "人生总数 >= 2 且 结局:寿终 >= 1"}};
    }
    ~成就记事测试() override {
        存档写入器::单例().换写法(nullptr);
        成就记事::看过();
    }
    fs::path 成就文件() const { return 成就路径(engine::platform().data_dir()); }
    成就簿 盘上簿() const { return 读成就(成就文件()).簿; }
    bool 告知了(const std::string& 名) {
        const auto t = d.scene().visible_toasts();
        return std::find(t.begin(), t.end(), "达成成就「" + 名 + "」") != t.end();
    }
    void 下一年() {
        d.tap("下一年");
        d.settle();
    }
    void 继续() {
        资源->存档 = 读档(存档文件()).存档;
        槽 = 资源->存档->存档数组[0];
        主 = 槽->角色;
        打开();
    }
};

}  // namespace

TEST_F(成就记事测试, 存档点达成_写盘失败时不告知_下一次存档点写成后才告知_记下初次的岁数) {
    存档写入器::单例().换写法([this](const fs::path& 文件, std::string_view 文本) {
        if (文件 == 成就文件()) throw std::runtime_error("磁盘拒绝");
        原子写入(文件, 文本);
    });
    主->_年龄 = 20;
    打开();
    下一年();  // the save point at 21
    d.frames(3);
    EXPECT_FALSE(告知了("而立"));
    EXPECT_FALSE(成就记事::有新());
    EXPECT_EQ(盘上簿().已达成.size(), 0u);

    存档写入器::单例().换写法(nullptr);
    下一年();
    d.frames(3);
    EXPECT_TRUE(告知了("而立"));
    EXPECT_TRUE(成就记事::有新());
    const auto 簿 = 盘上簿();
    ASSERT_EQ(簿.已达成.size(), 1u);  // 百岁 not reached, nor 三年无事 (two years so far)
    const auto& a = 簿.已达成[0];
    EXPECT_EQ(a.名称, "而立");
    EXPECT_EQ(a.人名, "李青");
    EXPECT_EQ(a.年龄, 21);  // as first reached, though on disk a year later
    EXPECT_EQ(a.编号, 槽->经历.编号);
    EXPECT_EQ(a.日期.size(), 10u) << a.日期;
}

TEST_F(成就记事测试, 重掷的一年不重复计_达成只记一次) {
    主->_年龄 = 20;
    打开();
    下一年();
    下一年();                         // years 20 and 21: two quiet years at the save point of 22
    for (int 次 = 0; 次 < 3; ++次) {  // the year of 22 rolled again on each continue
        d.tap("返回");
        d.settle();
        继续();
    }
    EXPECT_EQ(盘上簿().找("三年无事"), nullptr);
    下一年();
    d.frames(3);
    const auto 簿 = 盘上簿();
    ASSERT_NE(簿.找("三年无事"), nullptr);
    EXPECT_EQ(簿.找("三年无事")->年龄, 23);
    EXPECT_EQ(
        std::count_if(簿.已达成.begin(), 簿.已达成.end(), [](const 已达成就& a) { return a.名称 == "而立"; }),
        1);
}

TEST_F(成就记事测试, 跨世的成就在一世结束时达成) {
    资源->存档->往生.人生总数 = 1;  // a life lived before
    主->_年龄 = 30;
    主->_年龄上限 = 29 - (主->年龄上限() - 主->_年龄上限);
    打开();
    d.tap("结束吧");
    d.settle();
    d.frames(3);
    const auto 簿 = 盘上簿();
    ASSERT_NE(簿.找("轮回"), nullptr);
    EXPECT_EQ(簿.找("轮回")->年龄, 30);
    EXPECT_TRUE(告知了("轮回"));
}

TEST_F(成就记事测试, 告知之后即刻被杀_重启仍已达成) {
    主->_年龄 = 20;
    打开();
    const auto o = trust::run_and_kill_at(
        [&] {
            下一年();
            for (int i = 0; i < 10 && !告知了("而立"); ++i) d.frames(1);
            if (告知了("而立")) ::raise(SIGKILL);
        },
        -1);
    ASSERT_TRUE(o.killed) << "the toast never came";
    // What a start of the game reads.
    const auto 读 = 读成就(成就文件());
    EXPECT_EQ(读.提示, "");
    ASSERT_NE(读.簿.找("而立"), nullptr);
    EXPECT_EQ(读.簿.找("而立")->年龄, 21);
}
