#pragma once
// Quiet years folded (the setting 合并无事之年): a run of log lines "N岁：无事发生" of consecutive ages
// reads as one line, "40–45岁：无事发生". Only what the log shows is folded: the life's story keeps
// every year.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The years a quiet line stands for: "40岁：无事发生" is 40–40, "40–45岁：无事发生" 40–45; none for any
// other line.
struct 无事年段 {
    int32_t 从 = 0, 到 = 0;
};
std::optional<无事年段> 读无事之年(std::string_view 行);
// The line of a run: "40岁：无事发生" for one year, "40–45岁：无事发生" for more.
std::string 无事之年行(无事年段 段);
// Whether 后 (a single quiet year) continues the run 前 stands for; the folded line when it does.
std::optional<std::string> 接上无事之年(std::string_view 前, std::string_view 后);

// Folds the runs of 行, in order. 留 (optional) takes the leading run instead of folding it: the
// lines are a log's newest part read before its older ones, and that run may go on in them.
std::vector<std::string> 合并无事之年(std::vector<std::string> 行, std::vector<std::string>* 留 = nullptr);
