#pragma once
// 此生: the summary of an ended life, shown before the home screen when a life ends and again from
// 往生录; "此生至今" while its slot still holds the life (after 结束吧 it may go on from the start of
// that year). "保存图片" writes it as a 1080 × 1920 portrait card into the pictures folder (with the
// game's name at its foot); "生平" opens the life's story, read-only; "返回首页" closes it.
#include <filesystem>
#include <string>

#include "framework/panel.hpp"
#include "model/life_record.hpp"

class 此生面板 : public 面板 {
  public:
    往生记录 记录;      // set by whoever shows the panel, before its first showing
    bool 未了 = false;  // the life may go on: its slot still holds it

    std::string type_name() const override { return "此生面板"; }
    void 点击(const std::string& 名称) override;
    // Writes the card (the summary composed at 1080 × 1920, without the buttons) and returns its path.
    std::filesystem::path 保存图片();
    static void 声明模板名称();
    // The script verb "card [FILE]": writes the card of the summary on screen.
    static void 注册脚本动词();

  protected:
    void start() override;
};

// The summary's lines, in order (also the text mode's reading of the card).
std::string 此生文字(const 往生记录& r, bool 未了);
std::string 结局文字(const std::string& 结局);
// How the life ended, or, 未了, how it stopped and that it may go on.
std::string 结局说法(const 往生记录& r, bool 未了);
// Beside the portrait: the highest realm, the years, how it ended.
std::string 此生概要(const 往生记录& r, bool 未了);
// The summary's title.
std::string 此生标题(bool 未了);
// The pictures folder (engine/user_dirs.hpp), else the home folder; the data dir only with no home.
std::filesystem::path 图片目录();
