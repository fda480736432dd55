#pragma once
// 请确认: asks before a press that cannot be undone. A modal on the top layer names what will be
// lost; "确定" closes it and then runs the action, "取消" only closes it. One modal at a time: a
// second request replaces the first, which then never runs.
//
//   请确认("删除后此生将无法找回", [this] { 删除存档(); });
#include <functional>
#include <string>

void 请确认(const std::string& 后果, std::function<void()> 确定后);
// The modal is open (for tests and for whoever must wait for it).
bool 确认框打开();
void 声明确认框模板();
