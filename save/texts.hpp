/*
 * Defines the player-facing wording as compile-time constants and holds no logic: picking, filling
 * and joining them is left to the caller. Some are closed sentences, some are bare reasons that go
 * into a {why}, and some are openings or tails that only read well when joined in order.
 * Punctuation and spaces at their edges are therefore part of how they fit together, and so is
 * each {name}, which must match the argument given to fmt.
 */
#pragma once
// Every text of save/ that the player reads: why a save, a story or an import cannot be read, what
// became of the files, what the disk refused. A sentence with parts is a template whose {name} places
// are filled by fmt's named arguments ("name"_a = …); the names are ASCII, as fmt reads them.
#include <string_view>

namespace 存档文本 {

// ---- The disk -------------------------------------------------------------------------------------

// What the disk refused, before the path: "无法写入 /home/…/cd.txt".
inline constexpr std::string_view 系统错误 = "{what} {path}";
// Fragments for {what} above: they carry no trailing space, because 系统错误 puts its own between them
// and {path}.
inline constexpr std::string_view 无法写入 = "无法写入";
inline constexpr std::string_view 无法清除 = "无法清除";
inline constexpr std::string_view 无法创建 = "无法创建";
inline constexpr std::string_view 无法同步 = "无法同步";
inline constexpr std::string_view 无法关闭 = "无法关闭";
inline constexpr std::string_view 无法打开 = "无法打开";
inline constexpr std::string_view 无法打开目录 = "无法打开目录";
inline constexpr std::string_view 无法同步目录 = "无法同步目录";
inline constexpr std::string_view 无法查看 = "无法查看";
inline constexpr std::string_view 无法读取 = "无法读取";
inline constexpr std::string_view 无法保留备份 = "无法保留备份";
inline constexpr std::string_view 无法搁置 = "无法搁置损坏的存档";
inline constexpr std::string_view 无法替换 = "无法替换";
inline constexpr std::string_view 不是普通文件无法写入 = "不是普通文件，无法写入";
inline constexpr std::string_view 无法保留损坏的记事 = "无法保留损坏的记事";
inline constexpr std::string_view 写入器无法写入 = "无法写入 {path}";

// ---- Reading the save -----------------------------------------------------------------------------

inline constexpr std::string_view 兆字节 = "{count} MiB";
inline constexpr std::string_view 字节数 = "{count} 字节";
inline constexpr std::string_view 不是普通文件 = "不是普通文件";
// {limit} needs its unit already in it: a bare 8 would read "大于 8 的上限", while 兆字节 filled with 8
// gives "大于 8 MiB 的上限".
inline constexpr std::string_view 大于上限 = "大于 {limit} 的上限";
inline constexpr std::string_view 内存不足 = "内容太多，读入时内存不足";
// Names cleaned on reading: "存档中有 2 个名字含有控制字符，已去掉这些字符：甲、乙。"
inline constexpr std::string_view 名字已清理 = "存档中有 {count} 个名字含有控制字符，已去掉这些字符：{names}";
inline constexpr std::string_view 名字分隔 = "、";
// Either this or 名字列完 closes the list, since 名字已清理 stops without a full stop: "甲、乙 等。" when names
// were left out, "甲、乙。" when all are there.
inline constexpr std::string_view 名字未列完 = " 等。";
inline constexpr std::string_view 名字列完 = "。";
// A file kept with a backup (the save, the achievements), {what} the file as the player knows it.
inline constexpr std::string_view 存档文件 = "存档文件";
inline constexpr std::string_view 成就记录 = "成就记录";
inline constexpr std::string_view 来自新版 =
    "{what}来自更新版本的游戏，无法读取，已原样保留为 {file}（{why}）。";
// {why} stands in brackets before the full stop, so it takes a bare reason, as in "（不是完整的 JSON）。".
// The sentence is closed, so another such as 已从备份恢复 can follow directly.
inline constexpr std::string_view 已损坏 = "{what}已损坏，已保留为 {file}（{why}）。";
inline constexpr std::string_view 不见了 = "{what}不见了。";
inline constexpr std::string_view 已从备份恢复 = "已从备份恢复。";
inline constexpr std::string_view 未能写回 = "（未能写回{what}：{why}）";
inline constexpr std::string_view 备份也坏了 = "备份也无法读取，已保留为 {file}。";
inline constexpr std::string_view 没有备份 = "没有可用的备份。";
inline constexpr std::string_view 已重新开始 = "已开始新的存档。";
inline constexpr std::string_view 成就已重新开始 = "成就记录已重新开始。";
// The achievements' own file.
inline constexpr std::string_view 不是完整的JSON = "不是完整的 JSON";
inline constexpr std::string_view 成就格式过新 = "成就格式 {found} 比本游戏支持的 {supported} 新";
inline constexpr std::string_view 成就重复 = "成就「{name}」重复";
// The save panel's read, when the disk refuses the file itself.
inline constexpr std::string_view 无法读取存档 = "存档文件 {file} 无法读取（{why}）";
// This or the next text has to follow 无法读取存档, which ends without a full stop; both open with a
// comma for that reason. This one needs the name the file was kept under, the other says it stayed
// in place.
inline constexpr std::string_view 已保留为 = "，已保留为 {file}。";
inline constexpr std::string_view 也无法移开 = "，也无法移开，原样留着。";
inline constexpr std::string_view 备份也无法读取 = "备份也无法读取（{why}）。已开始新的存档。";

// ---- The save's text ------------------------------------------------------------------------------

inline constexpr std::string_view 损坏于 = "{where}：{why}";
inline constexpr std::string_view 整个存档 = "存档";
inline constexpr std::string_view 键重复 = "键「{key}」出现了两次";
inline constexpr std::string_view 读不下去 = "不是完整的 JSON，第 {byte} 字节处读不下去";
inline constexpr std::string_view 嵌套过深 = "嵌套超过 {depth} 层";
inline constexpr std::string_view 应为对象 = "应为对象";
inline constexpr std::string_view 缺少这一项 = "缺少这一项";
inline constexpr std::string_view 应为布尔 = "应为 true 或 false";
inline constexpr std::string_view 应为数 = "应为数";
inline constexpr std::string_view 数值超出范围 = "数值超出范围";
inline constexpr std::string_view 应为文字 = "应为文字";
inline constexpr std::string_view 应为正数 = "应为正数";
// The square brackets are literal, since fmt treats only braces as special. They show the order of
// a mount's four values; 当前坐骑项 has just the first and the last.
inline constexpr std::string_view 坐骑项 = "应为 [名称, 已解锁, 价格, 逃跑概率]";
inline constexpr std::string_view 坐骑重复 = "坐骑「{name}」重复";
inline constexpr std::string_view 当前坐骑项 = "应为 [名称, 逃跑概率]";
inline constexpr std::string_view 应为整数 = "应为整数";
inline constexpr std::string_view 应为数组 = "应为数组";
inline constexpr std::string_view 引用不存在 = "引用了不存在的{table} {id}";
inline constexpr std::string_view 缺少这张表 = "缺少这张表";
inline constexpr std::string_view 代码不在表中 = "代码 {code} 不在 {table} 表中";
// The formula tells the player why a level has an upper bound: the difficulty grows with its
// square, 200 at level 10 but 20000 at level 100.
inline constexpr std::string_view 等级越界 = "应在 1 到 {max} 之间（突破的难度是 2×等级×等级）";
inline constexpr std::string_view 境界键越界 = "应在 0 到 {max} 之间（境界表的键）";
inline constexpr std::string_view 是自己 = "是自己";
inline constexpr std::string_view 只能是人物 = "为空：列表里只能是人物";
inline constexpr std::string_view 只能是道具 = "为空：列表里只能是道具";
inline constexpr std::string_view 人物无境界 = "为空：每个人物都要有境界";
inline constexpr std::string_view 没有主角 = "为空：用过的存档都要有主角";
inline constexpr std::string_view 没有地点 = "为空：用过的存档都要有地点";
// Means a minimum above the maximum, such as 5 to 3; 5 to 5 is still a range of one value. 范围内无境界
// is for a range in the right order that holds no realm to pick from.
inline constexpr std::string_view 范围颠倒 = "「{range}」的最小值大于最大值";
inline constexpr std::string_view 范围内无境界 = "「{range}」内没有境界，在此结识的好友无境界可选";
// Same words as 不是完整的JSON, whose name differs by one character: rewording one leaves the other as
// it was.
inline constexpr std::string_view 不是完整JSON = "不是完整的 JSON";
inline constexpr std::string_view 版本缺失 = "缺少或不是整数";
inline constexpr std::string_view 版本过新 = "存档格式版本 {version} 比本游戏支持的 {supported} 新";
inline constexpr std::string_view 版本无效 = "无效的版本 {version}";
inline constexpr std::string_view 长度不符 = "长度与存档上限 {limit} 不符";
inline constexpr std::string_view 数量越界 = "应在 1 到存档上限 {limit} 之间";

// ---- The story ------------------------------------------------------------------------------------

inline constexpr std::string_view 记事无法读取 = "此生的记事无法读取，已略过。";
inline constexpr std::string_view 记事不是普通文件 = "此生的记事不是普通文件，已略过，原文件保留为 {file}。";
inline constexpr std::string_view 记事有损坏 = "此生的记事有损坏的行，已略过，原文件保留为 {file}。";

// ---- The data set: the export and import file -----------------------------------------------------

inline constexpr std::string_view 不是完整的一年 = "第 {line} 行不是完整的一年";
inline constexpr std::string_view 多余的值 = "多余的值";
inline constexpr std::string_view 格式版本不是整数 = "格式版本不是整数";
inline constexpr std::string_view 内容不是文本 = "文件内容不是文本";
inline constexpr std::string_view 多余的项 = "多余的「{name}」";
inline constexpr std::string_view 文件名过长 = "文件名过长";
inline constexpr std::string_view 文件出现两次 = "文件「{name}」出现两次";
inline constexpr std::string_view 结构不完整 = "结构不完整";
inline constexpr std::string_view 字节处不完整 = "第 {byte} 字节处不是完整的 JSON";
inline constexpr std::string_view 数据集格式 = "数据集格式 {version}";
inline constexpr std::string_view 数据集格式不存在 = "数据集格式 {version} 不存在";
inline constexpr std::string_view 无法显示的名字 = "？";
inline constexpr std::string_view 生平说明 = "此生记事";
inline constexpr std::string_view 没有文件 = "没有「文件」";

// Promises that the current save is untouched, so it fits only failures met before that save is
// replaced; 但未能写入 words a failure that comes beside a finished import.
inline constexpr std::string_view 无法导入 = "无法导入：{why}，当前存档未改动";
inline constexpr std::string_view 无法导出 = "无法导出：当前存档不是完好的存档（{why}）";
inline constexpr std::string_view 文件太大 = "文件太大";
inline constexpr std::string_view 文件来自新版 = "这个文件来自更新版本的游戏（{why}）";
inline constexpr std::string_view 不是导出文件 = "文件不是完好的导出文件（{why}）";
inline constexpr std::string_view 文件里没有存档 = "文件里没有存档（cd.txt）";
inline constexpr std::string_view 这个文件 = "文件";
// A value for {which} in 不是完好的存档, as 这个文件 is. The trailing space sets the Latin file name off from
// the Chinese that follows.
inline constexpr std::string_view 其中的存档 = "其中的 cd.txt ";
inline constexpr std::string_view 存档来自新版 = "这个存档来自更新版本的游戏（{why}）";
inline constexpr std::string_view 不是完好的存档 = "{which}不是完好的存档（{why}）";
inline constexpr std::string_view 不属于存档 = "文件里的「{name}」不属于其中的存档";
inline constexpr std::string_view 其中已损坏 = "其中的 {name}（{what}）已损坏（{why}）";
inline constexpr std::string_view 未能写入 = "未能写入（{why}）";
inline constexpr std::string_view 未能留存 = "当前存档未能留存（{why}）";
// Left without a full stop because the clauses below are appended to it, each with its own leading
// punctuation: "存档已导入（连同此生记事 3 份），原存档留存为 甲".
inline constexpr std::string_view 已导入 = "存档已导入";
inline constexpr std::string_view 连同 = "（连同{what} {count} 份）";
inline constexpr std::string_view 原存档留存为 = "，原存档留存为 {file}";
inline constexpr std::string_view 只有存档 = "；这个文件只有存档，不含各世的记事";
inline constexpr std::string_view 另外 = "；{what}";
inline constexpr std::string_view 但未能写入 = "；但未能写入：{why}";

}  // namespace 存档文本
