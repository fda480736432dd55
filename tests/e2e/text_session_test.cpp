// A whole life played in text mode on a pseudo-terminal of 80 × 24, as a player at a terminal
// (or a screen reader) plays it: creation with a name of digits, fifty years and more with a
// merchant, each side panel and the map, the settings, the battles from the main page, the summary at
// the end. It asserts what each screen shows (where the player is, the status line, a panel alone,
// keys that stay put, buttons said again only when they change, every line worth hearing), not
// whole screens; --seed keeps it repeatable.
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
        if (getenv("TEXT_SESSION_TRACE")) fprintf(stderr, "%s\n", last_.c_str());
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

// The pressable buttons of what was printed: key → what its line reads ("n" → "下一年").
std::map<std::string, std::string> keys_of(const std::string& s) {
    static const std::regex button(R"(^\[([^\]\-][^\]]*)\] (.*))");
    std::map<std::string, std::string> out;
    for (const auto& l : lines_of(s))
        if (std::smatch m; std::regex_search(l, m, button)) out[m[1]] = m[2];
    return out;
}

// The key of a button by its label: a line's first words ("开始修仙"), or an entry's action, which
// comes last after what the entry is ("粗布衣　凡品…　购买").
std::string key_for(const std::map<std::string, std::string>& keys, const std::string& label) {
    for (const auto& [k, l] : keys) {
        const size_t last = l.rfind("　");
        if (l.substr(0, l.find("　")) == label || (last != std::string::npos && l.substr(last + 3) == label))
            return k;
    }
    return {};
}

bool has(const std::string& s, const std::string& what) {
    return s.find(what) != std::string::npos;
}

// What was printed without the toasts told first (an achievement reached comes before the screen).
std::string without_toasts(std::string s) {
    while (s.rfind("提示：", 0) == 0)
        s.erase(0, s.find('\n') == std::string::npos ? s.size() : s.find('\n') + 1);
    return s;
}

std::string first_line(const std::string& s) {
    const std::string screen = without_toasts(s);
    return screen.substr(0, screen.find('\n'));
}

// The first line of s that is a screen's title (the lines a closed screen told last come before it).
std::string title_in(const std::string& s, const std::set<std::string>& titles) {
    for (const auto& l : lines_of(s))
        if (titles.count(l)) return l;
    return {};
}
}  // namespace

TEST(TextSession, 一生_创建五十年商人各面板地图与总结) {
    fs::path data = xianlu_test::scratch_dir() / "text-session";
    fs::remove_all(data);
    Terminal t(data, "4");
    ASSERT_EQ(first_line(t.last()), "首页");
    // A button that leads nowhere says so, and the unchanged menu is not read again.
    EXPECT_EQ(t.send(key_for(keys_of(t.last()), "更多玩法")), "提示：更多玩法尚未开放，敬请期待\n> ");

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
    EXPECT_TRUE(has(t.last(), "发型：头顶束髻")) << t.last();
    const auto look_keys = keys_of(t.last());
    EXPECT_TRUE(has(t.send(key_for(look_keys, "换一个")), "发型：")) << t.last();
    EXPECT_FALSE(has(t.last(), "头发（") || has(t.last(), "头像")) << t.last();  // words, not pictures' names
    t.send(key_for(look_keys, "就这样"));
    const std::string page = t.send(key_for(keys_of(t.last()), "踏上仙路"));
    auto page_lines = lines_of(without_toasts(page));
    ASSERT_GE(page_lines.size(), 2u) << page;
    EXPECT_EQ(page_lines[0], "主页");
    EXPECT_EQ(page_lines[1].rfind("9527　0岁　炼气", 0), 0u) << page;  // the status line
    EXPECT_TRUE(has(page, "灵石0　青牛村"));
    EXPECT_TRUE(has(page, "\n[n] 下一年\n")) << page;

    // 设置 in text mode: each option says its choice and which is the current one; the look's options
    // (字号, 主题, 全屏) change nothing here and are not offered.
    const std::string& settings = t.send("s");
    EXPECT_EQ(first_line(settings), "设置");
    for (const char* option : {"] 自动速度（年/秒）：1（当前）\n", "] 自动速度（年/秒）：8\n",
                               "] 战斗节奏：标准（当前）\n", "] 减少动画：关（当前）\n", "] 减少动画：开\n"})
        EXPECT_TRUE(has(settings, option)) << option << settings;
    for (const char* absent : {"字号", "主题", "全屏", "读屏模式", "（当前）（当前）"})
        EXPECT_FALSE(has(settings, absent)) << absent << settings;
    EXPECT_EQ(first_line(t.send("0")), "主页");

    // The years. Each side panel and the map once, alone over the page's status line; every
    // merchant visited; choices taken by their first letter; battles fought with 攻击.
    int years = 0, merchants = 0, year_of_merchant = -1, battles = 0, battles_ended = 0;
    bool fallen_seen = false;
    std::set<std::string> panels_seen;
    std::string title = "主页";
    const std::set<std::string> titles = {"主页",     "行商货物", "地图",     "战斗",  "随身财物",
                                          "身边的人", "此生至今", "渡劫功成", "请确认"};
    // The buttons of each screen as last printed: after a press only what changed is said, and a
    // screen's buttons again only when they changed, so the player (and this test) remembers them.
    std::map<std::string, std::map<std::string, std::string>> known{{"主页", keys_of(page)}};
    auto keys_now = [&](const std::string& shown) {
        if (std::string at = title_in(shown, titles); !at.empty()) title = at;
        if (auto k = keys_of(shown); !k.empty()) known[title] = k;
        return known[title];
    };
    // Someone gone, as the feed tells it: who, and the mark their card must then carry.
    std::string gone_name, gone_mark;
    bool gone_seen = false, relative_line_seen = false, quiet_year_seen = false;
    // The cards of the relatives and friends, each tab's printed lines.
    auto people = [&]() {
        std::string cards;
        const auto panel = keys_of(t.send("1"));
        for (const char* tab : {"亲人", "好友"})
            for (const auto& [k, label] : panel)
                if (label.rfind(tab, 0) == 0) cards += t.send(k);
        EXPECT_EQ(title_in(t.send("0"), titles), "主页");
        return cards;
    };
    // A screen over the page: its name, then the page beneath as its status line only.
    auto panel_lines = [&](const std::string& shown) {
        auto l = lines_of(without_toasts(shown));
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
        auto keys = keys_now(now);
        if (title == "此生至今") break;
        if (title == "主页" && keys.count("n")) {
            if (!gone_name.empty() && !gone_seen) {
                // The card of one who is gone says so, not only "血量：0/…".
                gone_seen = true;
                const std::string cards = people();
                bool marked = false;
                for (const auto& l : lines_of(cards))
                    if (has(l, "] " + gone_mark + "　" + gone_name + "(")) marked = true;
                EXPECT_TRUE(marked) << gone_mark << " " << gone_name << "\n" << cards;
                continue;
            }
            EXPECT_EQ(keys["n"], "下一年") << now;  // whatever else the year offers
            if (std::string k = key_for(keys, "看看货"); !k.empty() && year_of_merchant != years) {
                year_of_merchant = years;
                ++merchants;
                const std::string& shop = t.send(k);
                panel_alone(shop, "行商货物");
                EXPECT_TRUE(std::regex_search(shop, std::regex(R"(\n\[(b1|-)\] \S[^\n]*　购买\n)"))) << shop;
                if (std::string bk = key_for(keys_of(shop), "购买"); !bk.empty()) t.send(bk);
                EXPECT_EQ(first_line(t.send("0")), "主页");
                continue;
            }
            if (years == 12 && !panels_seen.count("身边的人")) {
                panel_alone(t.send("1"), "身边的人");
                // A relative's line: the key, who it is, the action's word last.
                std::string tab;
                for (const auto& [k, label] : keys_of(t.last()))
                    if (label.rfind("亲人(", 0) == 0) tab = k;
                const std::string& relatives = t.send(tab);
                relative_line_seen = true;
                EXPECT_TRUE(std::regex_search(
                    relatives,
                    std::regex(R"(\n\[x1\] \S+\(父亲\)　性别：[^\n]*　年龄：\d+岁/\d+岁　绝交\n)")))
                    << relatives;
                EXPECT_FALSE(has(relatives, "] 绝交　")) << relatives;
                EXPECT_EQ(first_line(t.send("0")), "主页");
                continue;
            }
            if (years == 13 && !panels_seen.count("随身财物")) {
                panel_alone(t.send("2"), "随身财物");
                // The entry's buttons on its line, after what it is.
                EXPECT_TRUE(std::regex_search(t.last(), std::regex(R"(\n\[s\d+\] \S[^\n]*　半价出售\n)")))
                    << t.last();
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
            EXPECT_LE(lines_of(without_toasts(year)).size(), 23u) << year;
            if (keys_of(year).empty()) {
                // A year that offers nothing new reads its lines only; l says the whole page again.
                quiet_year_seen = true;
                EXPECT_FALSE(has(year, "下一年")) << year;
                if (years == 3) {
                    EXPECT_TRUE(has(t.send("l"), "\n[n] 下一年\n[a] 自动 ×1\n")) << t.last();
                    EXPECT_TRUE(has(t.send("h"), "\n[n] 下一年\n")) << t.last();
                }
            }
            static const std::regex gone(
                R"(\n(?:\[[^\]]+\] )?([^\s(　\]]+)\((?:父亲|母亲|儿时好友)\)(寿终已故|阵亡),节哀!)");
            if (std::smatch m; gone_name.empty() && std::regex_search(year, m, gone)) {
                gone_name = m[1];
                gone_mark = m[2] == "阵亡" ? "阵亡" : "已故";
            }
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
            // A battle alone over the page's status line, the sides as tables (each unit's row and
            // realm), the attack under its own key whoever has fallen; its end told, then the page.
            if (first_line(now) == "战斗") {
                ++battles;
                panel_lines(now);
                EXPECT_TRUE(has(now, "敌方单位\n格  排    名称              境界        血量")) << now;
                EXPECT_TRUE(has(now, "我方单位\n格  排    名称")) << now;
                EXPECT_TRUE(std::regex_search(
                    now, std::regex(R"(\n0   前排  9527 +(炼气|筑基|金丹|元婴)\S+ +\d+/\d+)")))
                    << now;
            }
            EXPECT_TRUE(has(now, "[4] 攻击\n") || has(now, "[-] 攻击\n")) << now;
            if (has(now, "  阵亡\n")) fallen_seen = true;
            const std::string& after = t.send("4");
            if (std::regex_search(after, std::regex("\n(胜利|败北)"))) {
                ++battles_ended;
                // The last turn's lines and the end first, then the page they lead back to.
                EXPECT_EQ(first_line(after).rfind("第", 0), 0u) << after;
                EXPECT_TRUE(std::regex_search(after, std::regex("\n(胜利|败北)[^\n]*\n主页\n9527　")))
                    << after;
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
    EXPECT_TRUE(quiet_year_seen);
    EXPECT_TRUE(relative_line_seen);
    EXPECT_TRUE(gone_seen) << "no one of the family died in fifty years";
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
