// The way into a life (framework/main_page_entry.hpp, 显示主页).
#include "framework/method_script.hpp"
#include "life/main_page.hpp"

void 主页::显示(方法脚本& 方法) {
    方法.显示一次<主页>("主页", 1, nullptr);
}
