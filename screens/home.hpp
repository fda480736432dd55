#pragma once
// 首页: the home page on layer 0, below every other panel. "0" opens the save slots, "1" only says
// that more is to come, "2" opens the players' group link, "3" quits, 设置 opens the settings. In a
// browser's tab "3" is not offered (a tab is closed, not quit), and 继续上次 goes on with a life the
// tab left open.
#include <string>
#include <string_view>

#include "framework/panel.hpp"

class 首页 : public 面板 {
  public:
    std::string type_name() const override { return "首页"; }
    void 点击(const std::string& 名称) override;

  protected:
    void start() override;

  public:
    static void 声明模板名称();
    // "2": opens the link with the platform's opener; a toast says so when the build has no link
    // (XIANLU_JOIN_LINK empty) or the link could not be opened.
    static void 打开加群链接(std::string_view 链接);
};
