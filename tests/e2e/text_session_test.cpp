// A whole life played in text mode on a pseudo-terminal of 80 × 24, as a player at a terminal
// plays it: creation with a name of digits, fifty years and more with a merchant, each side panel
// and the map, the battles from the main page, the summary at the end. It asserts what each screen
// shows (where the player is, the status line, a panel alone, keys that stay put), not whole
// screens; --seed keeps it repeatable.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/run_binary.hpp"

namespace {
namespace fs = std::filesystem;

// The game on a terminal: each line sent is answered with what the game printed up to its next
// prompt.
class Terminal {
  public:
    Terminal(const fs::path& data, const std::string& seed) {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = 80;
        pid_ = forkpty(&fd_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            std::string bin = xianlu_test::binary().string(), dir = data.string();
            execl(bin.c_str(), bin.c_str(), "--text", "--strict", "--seed", seed.c_str(), "--data-dir",
                  dir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // What is typed is not echoed back, so every byte read is the game's.
        termios t{};
        tcgetattr(fd_, &t);
        t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(fd_, TCSANOW, &t);
        last_ = read_to_prompt();
    }
    ~Terminal() {
        if (fd_ >= 0) close(fd_);
        if (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGTERM);
                waitpid(pid_, &status, 0);
            }
        }
    }
    const std::string& send(const std::string& line) {
        std::string typed = line + "\n";
        if (getenv("TEXT_SESSION_TRACE")) fprintf(stderr, ">>> %s\n", line.c_str());
        EXPECT_EQ(write(fd_, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
        last_ = read_to_prompt();
        return last_;
    }
    const std::string& last() const { return last_; }
    bool ended() const { return ended_; }
    std::string all;  // everything the game printed

  private:
    std::string read_to_prompt() {
        std::string got;
        while (!(got == "> " || (got.size() >= 3 && got.compare(got.size() - 3, 3, "\n> ") == 0))) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 120000) <= 0) {
                ADD_FAILURE() << "no prompt within two minutes after:\n" << got;
                ended_ = true;
                break;
            }
            char buf[4096];
            ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) {
                ended_ = true;
                break;
            }
            for (ssize_t i = 0; i < n; ++i)
                if (buf[i] != '\r') got += buf[i];  // the terminal's own line ends
        }
        all += got;
        return got;
    }
    int fd_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::string last_;
};

std::vector<std::string> lines_of(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The pressable buttons of what was printed: key → label ("n" → "下一年").
std::map<std::string, std::string> keys_of(const std::string& s) {
    static const std::regex button(R"(^\[([^\]\-][^\]]*)\] (.*))");
    std::map<std::string, std::string> out;
    for (const auto& l : lines_of(s))
        if (std::smatch m; std::regex_search(l, m, button)) {
            std::string label = m[2];
            out[m[1]] = label.substr(0, label.find("　"));  // an entry's texts follow its label
        }
    return out;
}

std::string key_for(const std::map<std::string, std::string>& keys, const std::string& label) {
    for (const auto& [k, l] : keys)
        if (l == label) return k;
    return {};
}

bool has(const std::string& s, const std::string& what) {
    return s.find(what) != std::string::npos;
}

std::string first_line(const std::string& s) {
    return s.substr(0, s.find('\n'));
}
}  // namespace

TEST(TextSession, 一生_创建五十年商人各面板地图与总结) {
    fs::path data = xianlu_test::scratch_dir() / "text-session";
    fs::remove_all(data);
    Terminal t(data, "4");
    ASSERT_EQ(first_line(t.last()), "首页");

    // Creation: a slot, sex, origin, a name of digits (not read as a button), Enter confirms it.
    EXPECT_EQ(first_line(t.send("1")), "选择存档");
    ASSERT_TRUE(has(t.last(), "[s1] 新游戏"));
    ASSERT_TRUE(has(t.send("s1"), "选择角色性别"));
    EXPECT_TRUE(has(t.last(), "雌雄共体（广告）")) << t.last();  // a premium choice keeps its mark
    ASSERT_FALSE(key_for(keys_of(t.last()), "男").empty());
    t.send(key_for(keys_of(t.last()), "男"));
    t.send(key_for(keys_of(t.last()), "凡人"));
    EXPECT_TRUE(has(t.send("9527"), "[输入] 9527")) << t.last();
    EXPECT_TRUE(has(t.send(""), "给角色起个名字吧　9527")) << t.last();
    t.send(key_for(keys_of(t.last()), "普通"));
    // The look chooser says the look in words.
    EXPECT_EQ(first_line(t.send(key_for(keys_of(t.last()), "选择"))), "选择外形");
    EXPECT_TRUE(has(t.last(), "发型：")) << t.last();
    EXPECT_TRUE(has(t.send(key_for(keys_of(t.last()), "换一个")), "发型：")) << t.last();
    t.send(key_for(keys_of(t.last()), "就这样"));
    const std::string& page = t.send(key_for(keys_of(t.last()), "踏上仙路"));
    auto page_lines = lines_of(page);
    ASSERT_GE(page_lines.size(), 2u) << page;
    EXPECT_EQ(page_lines[0], "主页");
    EXPECT_EQ(page_lines[1].rfind("9527　0岁　炼气", 0), 0u) << page;  // the status line
    EXPECT_TRUE(has(page, "灵石0　青牛村"));

    // The years. Each side panel and the map once, alone over the page's status line; every
    // merchant visited; choices taken by their first letter; battles fought with 攻击.
    int years = 0, merchants = 0, year_of_merchant = -1, battles = 0, battles_ended = 0;
    bool fallen_seen = false;
    std::set<std::string> panels_seen;
    std::string title = "主页";
    const std::set<std::string> titles = {"主页",     "行商货物", "地图",     "战斗",
                                          "随身财物", "身边的人", "此生至今", "渡劫功成"};
    // A screen over the page: its name, then the page beneath as its status line only.
    auto panel_lines = [&](const std::string& shown) {
        auto l = lines_of(shown);
        ASSERT_GE(l.size(), 2u);
        EXPECT_EQ(l[1].rfind("9527　", 0), 0u) << shown;
        EXPECT_FALSE(has(shown, "下一年")) << shown;
        EXPECT_FALSE(has(shown, "身边事")) << shown;
    };
    auto panel_alone = [&](const std::string& shown, const std::string& name) {
        SCOPED_TRACE(name);
        EXPECT_EQ(first_line(shown), name);
        panel_lines(shown);
        EXPECT_TRUE(has(shown, "[0] ")) << shown;  // its back button
        panels_seen.insert(name);
    };
    for (int step = 0; step < 3000 && !t.ended(); ++step) {
        const std::string now = t.last();
        if (titles.count(first_line(now))) title = first_line(now);
        auto keys = keys_of(now);
        if (title == "此生至今") break;
        if (title == "主页" && keys.count("n")) {
            EXPECT_EQ(keys["n"], "下一年") << now;  // whatever else the year offers
            if (std::string k = key_for(keys, "看看货"); !k.empty() && year_of_merchant != years) {
                year_of_merchant = years;
                ++merchants;
                const std::string& shop = t.send(k);
                panel_alone(shop, "行商货物");
                EXPECT_TRUE(std::regex_search(shop, std::regex(R"(\n\[(b1|-)\] 购买　\S)"))) << shop;
                for (const auto& [bk, label] : keys_of(shop))
                    if (label == "购买") {
                        t.send(bk);
                        break;
                    }
                EXPECT_EQ(first_line(t.send("0")), "主页");
                continue;
            }
            if (years == 12 && !panels_seen.count("身边的人")) {
                panel_alone(t.send("1"), "身边的人");
                EXPECT_EQ(first_line(t.send("0")), "主页");
                continue;
            }
            if (years == 13 && !panels_seen.count("随身财物")) {
                panel_alone(t.send("2"), "随身财物");
                EXPECT_TRUE(has(t.last(), "] 半价出售　")) << t.last();  // the entry's button on its line
                EXPECT_EQ(first_line(t.send("0")), "主页");
                continue;
            }
            if (years == 14 && !panels_seen.count("地图")) {
                const std::string& map = t.send("3");
                panel_alone(map, "地图");  // a panel of its own over the page, the page still its status line
                EXPECT_TRUE(has(map, "（当前所在）")) << map;
                EXPECT_EQ(first_line(t.send("0")), "主页");
                continue;
            }
            const std::string& year = t.send("n");
            ++years;
            // A year of the main loop fits a terminal of 24 rows.
            EXPECT_LE(lines_of(year).size(), 23u) << year;
            continue;
        }
        if (std::string k = key_for(keys, "结束吧"); !k.empty() && years >= 50) {
            EXPECT_EQ(first_line(t.send(k)), "此生至今");  // the slot keeps the life: it may go on
            break;
        }
        if (title == "行商货物" || title == "地图" || title == "随身财物" || title == "身边的人") {
            t.send("0");
            continue;
        }
        if (title == "战斗" && has(now, "我方单位\n")) {
            // A battle alone over the page's status line, the sides as tables, the attack under
            // its own key whoever has fallen; its end told, then the page again.
            if (first_line(now) == "战斗") {
                ++battles;
                panel_lines(now);
                EXPECT_TRUE(has(now, "敌方单位\n格  名称")) << now;
                EXPECT_TRUE(has(now, "我方单位\n格  名称")) << now;
            }
            EXPECT_TRUE(has(now, "[4] 攻击\n") || has(now, "[-] 攻击\n")) << now;
            if (has(now, "  阵亡\n")) fallen_seen = true;
            const std::string& after = t.send("4");
            if (std::regex_search(after, std::regex("\n(胜利|败北)"))) {
                ++battles_ended;
                EXPECT_EQ(first_line(after), "主页") << after;
                EXPECT_TRUE(std::regex_search(after, std::regex("\n(胜利|败北)[^\n]*\n9527　"))) << after;
                EXPECT_FALSE(has(after, "我方单位\n")) << after;
            }
            continue;
        }
        if (std::string k = key_for(keys, "攻击"); !k.empty()) {
            t.send(k);
            continue;
        }
        std::string letter;
        for (const char* c : {"c", "d", "e", "f", "g"})
            if (keys.count(c)) {
                letter = c;
                break;
            }
        if (!letter.empty()) {
            t.send(letter);
            continue;
        }
        ASSERT_FALSE(keys.empty()) << "nothing to press:\n" << now;
        t.send(keys.begin()->first);
    }
    EXPECT_GE(years, 50);
    EXPECT_GE(merchants, 1);
    EXPECT_GE(battles, 1);
    EXPECT_EQ(battles_ended, battles);
    EXPECT_TRUE(fallen_seen);
    EXPECT_EQ(panels_seen, (std::set<std::string>{"身边的人", "随身财物", "行商货物", "地图"}));
    EXPECT_EQ(first_line(t.last()), "此生至今") << t.last();
    EXPECT_TRUE(has(t.last(), "此生未了，可从")) << t.last();

    // Only plain lines for a terminal and a screen reader: no control codes, no rules of box
    // characters, nothing meant for developers.
    EXPECT_FALSE(has(t.all, "\x1b"));
    EXPECT_FALSE(has(t.all, "─"));
    EXPECT_FALSE(has(t.all, "调试输出"));
    EXPECT_FALSE(has(t.all, "toast: "));
    EXPECT_FALSE(has(t.all, "error"));
}

// A premium choice in text mode: its video plays, the player is told of the reward once, and none
// of the video's developer lines reach the terminal (they are for --debug-log).
TEST(TextSession, 广告视频_提示一次_不见调试行) {
    fs::path data = xianlu_test::scratch_dir() / "text-video";
    fs::remove_all(data);
    // A line that is no key lets the video's seconds pass, as a player waiting would.
    const auto o = xianlu_test::run("--text --strict --seed 2", "1\ns1\n1\nx\nx\nx\n", data);
    EXPECT_EQ(o.status, 0) << o.out;
    EXPECT_NE(o.out.find("[1] 雌雄共体（广告）"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("激励视频"), std::string::npos) << o.out;
    size_t told = 0;
    for (size_t at = o.out.find("提示：奖励广告完成"); at != std::string::npos;
         at = o.out.find("提示：奖励广告完成", at + 1))
        ++told;
    EXPECT_EQ(told, 1u) << o.out;
    EXPECT_EQ(o.out.find("调试输出"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("开始缓存视频"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("toast: "), std::string::npos) << o.out;
}
