// The main page in text mode: auto-advance goes on between prompts at its pace, printing each year
// as a press does, until it stops by itself or the player types a line; a failed save is told at
// the prompt after the press that made it.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/frontends.hpp"
#include "framework/text_mode_words.hpp"
#include "life/auto_advance.hpp"
#include "save/save_writer.hpp"
#include "tests/life/life_fixture.hpp"

namespace {

// A player at the terminal: each line typed after so many seconds at the prompt. Text mode is told
// the time ran out instead of waiting (virtual time); every wait it asked for is kept.
class 打字 : public engine::TextInput {
  public:
    explicit 打字(std::deque<std::pair<double, std::string>> 行) : 行_(std::move(行)) {}
    Got read_line(std::string& line, double seconds) override {
        等过.push_back(seconds);
        if (行_.empty()) return Got::end;
        auto& [等, 文] = 行_.front();
        if (seconds >= 0 && 等 > seconds + 1e-9) {
            等 -= seconds;
            return Got::nothing_yet;
        }
        line = 文;
        行_.pop_front();
        return Got::line;
    }
    std::vector<double> 等过;

  private:
    std::deque<std::pair<double, std::string>> 行_;
};

bool 含(const std::string& s, const std::string& 子) {
    return s.find(子) != std::string::npos;
}

struct 文字模式自动 : 主页测试 {
    std::string 玩(打字& 手) {
        std::ostringstream out;
        EXPECT_EQ(engine::run_text_mode(d.scene(), 手, out, 文字模式用语()), 0);
        return out.str();
    }
};

TEST_F(文字模式自动, 两次提示之间照它的速度一年年过_打一行就停) {
    主->_年龄 = 20;
    主->_年龄上限 = 500;
    d.platform().preferences().set_int("自动速度", 2);
    打开();
    打字 手({{0, "a"}, {2.6, "x"}, {0, "n"}});
    const std::string 全 = 玩(手);
    EXPECT_TRUE(含(全, "提示：自动：每秒 2 年\n")) << 全;
    EXPECT_TRUE(含(全, "[a] 自动中 ×2\n")) << 全;
    // 21 at once, then one year each half second: 22 to 26 within the 2.6 s, each under its own prompt.
    for (int 岁 = 22; 岁 <= 26; ++岁)
        EXPECT_TRUE(含(全, "> \n李青　" + std::to_string(岁) + "岁")) << 岁 << "\n" << 全;
    // The line typed stops it and does nothing else; 27 comes from the "n" after it.
    EXPECT_TRUE(含(全, "提示：自动已停\n")) << 全;
    EXPECT_FALSE(含(全, 文字模式用语().no_such_button + "x")) << 全;
    EXPECT_EQ(主->_年龄, 27);
    EXPECT_EQ(末行(), "27岁：无事发生");
    // Half a second between years as the player waits: the frames that settle a year are not waited.
    ASSERT_GE(手.等过.size(), 8u);
    EXPECT_NEAR(手.等过[1], 0.5 + 1.0 / 60, 1e-6);  // from the line typed to the first year's frame on
    for (size_t i = 2; i <= 6; ++i) EXPECT_NEAR(手.等过[i], 0.5, 1e-6) << i;
    EXPECT_LT(手.等过.back(), 0);  // stopped: the prompt waits for the player alone
}

TEST_F(文字模式自动, 停在问玩家的地方_提示只等人) {
    主->_年龄 = 20;
    主->_年龄上限 = 23 - (主->年龄上限() - 主->_年龄上限);
    打开();
    打字 手({{0, "a"}, {100, "l"}});
    const std::string 全 = 玩(手);
    EXPECT_TRUE(含(全, "提示：自动已停：寿命已不足\n")) << 全;
    EXPECT_EQ(主->_年龄, 24);
    // Once it stopped, nothing wakes the prompt: the "l" is waited for, however long it takes.
    ASSERT_GE(手.等过.size(), 2u);
    EXPECT_LT(手.等过[手.等过.size() - 2], 0);
}

// The disk answers only when text mode waits for it (as it does before each prompt); a year's save
// that fails is told under that year, not one press later.
TEST_F(文字模式自动, 存档失败在那一年的提示前就说) {
    主->_年龄 = 20;
    打开();
    std::mutex 锁;
    std::condition_variable 变;
    bool 放行 = false;
    auto& 写入器 = 存档写入器::单例();
    写入器.换写法([&](const std::filesystem::path& 文件, std::string_view) {
        std::unique_lock l(锁);
        变.wait(l, [&] { return 放行; });
        throw std::system_error(ENOSPC, std::generic_category(), "无法写入 " + 文件.string());
    });
    写入器.后台(true);
    auto 放 = [&] {
        {
            std::lock_guard l(锁);
            放行 = true;
        }
        变.notify_all();
    };
    auto 原来 = engine::set_before_leaving([&] {
        放();
        存档写入器::单例().等待(false);
    });
    打字 手({{0, "n"}});
    const std::string 全 = 玩(手);
    放();
    写入器.后台(false);
    engine::set_before_leaving(std::move(原来));
    写入器.重来();
    const size_t 这年 = 全.find("21岁：");
    ASSERT_NE(这年, std::string::npos) << 全;
    EXPECT_NE(全.find("存档失败：", 这年), std::string::npos) << 全;
}

}  // namespace
