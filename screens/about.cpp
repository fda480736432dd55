/*
 * Fills the about panel's three text nodes on start, as plain text so that nothing in a licence is
 * read as markup, and closes the panel on 返回; other names are ignored.
 */
#include "screens/about.hpp"

#include "engine/template_check.hpp"
#include "engine/text.hpp"
#include "framework/about.hpp"
#include "framework/method_script.hpp"

void 关于面板::声明模板名称() {
    engine::declare_template_names("面板/关于",
                                   {"返回", "内容/内容列表/版本", "内容/内容列表/许可", "内容/内容列表/库"});
}

void 关于面板::打开(方法脚本& 方法) {
    方法.显示一次<关于面板>("关于", 3, nullptr);
}

void 关于面板::start() {
    节点("版本").get<engine::Text>()->plain(关于::版本文字());
    节点("许可").get<engine::Text>()->plain(关于::许可文字());
    节点("库").get<engine::Text>()->plain(关于::库文字(关于::读库许可(关于::通知文件())));
}

void 关于面板::点击(const std::string& 名称) {
    if (名称 == "返回") 关闭面板();
}
