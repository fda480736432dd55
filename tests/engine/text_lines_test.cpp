// A component's own text view: its lines in place of its node's texts and buttons, its keys kept
// whatever else is on screen, its commands, and the lines told between two prompts.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/engine.hpp"
#include "engine/frontends.hpp"
#include "engine/text_lines.hpp"

using namespace engine;

namespace {
// A board whose cards text mode would list one by one; it shows itself as two lines and a key.
class Board : public Component, public TextLines {
  public:
    int pressed = 0;
    std::vector<std::string> moves;
    std::vector<KeyedLine> text_lines() override {
        return {{"棋盘：" + std::to_string(pressed)},
                {"落子", "2",
                 [this] {
                     ++pressed;
                     tell_text_reader("落了一子");
                 }},
                {"悔棋", "4"}};
    }
    TextReply text_command(const std::string& line) override {
        if (line == "move") return TextReply::say("move 要两格");
        if (line.rfind("move ", 0) != 0) return {};
        return TextReply::then([this, line] { moves.push_back(line); });
    }
};

Node& add_button(Node& parent, const std::string& name, float y, std::function<void()> on) {
    Node& b = parent.create_child(name);
    b.anchors({0.5f, 1}, {0.5f, 1});
    b.anchored_position({0, y});
    b.size({400, 100});
    b.add<Button>().on_press(std::move(on));
    b.add<Text>().text(name);
    return b;
}
}  // namespace

TEST(TextLines, 视图的行代替其节点_键不随别的按钮变_命令_讲述只印一次) {
    TestDriver d;
    auto root = std::make_unique<Node>("面板");
    root->anchors({0, 0}, {1, 1});
    int 上方 = 0, 下方 = 0;
    add_button(*root, "上方", -100, [&] { ++上方; });
    Node& board_node = root->create_child("棋盘");
    board_node.anchors({0.5f, 1}, {0.5f, 1});
    board_node.anchored_position({0, -600});
    board_node.size({800, 600});
    auto& board = board_node.add<Board>();
    add_button(board_node, "卡片", 0, [] {});  // stands under the view: not listed
    add_button(*root, "下方", -1500, [&] { ++下方; });
    d.show(std::move(root));
    d.frames(1);

    std::istringstream in("2\n3\nmove\nmove 1 3\n1\nfoo\n");
    std::ostringstream out;
    EXPECT_EQ(run_text_mode(d.scene(), in, out), 0);
    const std::string s = out.str();
    // In reading order; the view's keys are its own, the other buttons numbered around them.
    const std::string 首屏 = "[1] 上方\n棋盘：0\n[2] 落子\n[-] 悔棋\n[3] 下方\n> ";
    EXPECT_EQ(s.substr(0, 首屏.size()), 首屏);
    EXPECT_EQ(s.find("卡片"), std::string::npos);
    EXPECT_EQ(board.pressed, 1);
    EXPECT_EQ(下方, 1);
    EXPECT_EQ(上方, 1);
    // Told in the frame of the press, printed once above the next screen.
    EXPECT_NE(s.find("> 落了一子\n棋盘：1\n"), std::string::npos);
    EXPECT_EQ(s.find("落了一子"), s.rfind("落了一子"));
    EXPECT_NE(s.find("> move 要两格\n"), std::string::npos);
    EXPECT_EQ(board.moves, std::vector<std::string>{"move 1 3"});
    EXPECT_NE(s.find("There is no input field here."), std::string::npos);  // foo: nobody's

    // Nobody listening outside text mode: nothing is kept.
    tell_text_reader("无人听");
    TextReader later;
    EXPECT_TRUE(later.take().empty());
}
