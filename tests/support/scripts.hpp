#pragma once
// Script lines shared by the end-to-end tests and the benchmarks that drive the game binary.

// From the open slot panel to the first year of a new life in slot 0, the first choices taken.
inline constexpr const char* 从存档面板新生 = R"(tap 存档0
frames 5
tap 男
frames 3
tap 凡人
frames 3
type 输入框 韩立
tap 按钮
frames 3
tap 普通
frames 3
tap 选择
frames 5
tap 确定皮肤
frames 3
tap 踏上仙路
frames 10
)";

inline constexpr const char* 打开存档面板 = "tap 开始修仙\nframes 5\n";
