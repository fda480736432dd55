#pragma once
// A buzz of the phone at the moments a life turns (the 震动 setting allows it; on by default, and
// nothing happens where the device has no buzzer).
enum class 震感 { 突破, 胜利, 败北 };

void 震动(震感 时刻);
