#pragma once
// The random helpers of 方法脚本 as free functions; the framework's facade delegates to them.
// All draw from random_source(), unless given a source.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class RandomSource;

// Uniform integer from 最小值 to 最大值, both included: one int draw with the exclusive top 最大值 + 1
// (when 最大值 is the largest int, [最小值 - 1, 最大值) shifted up by one; for every int, two draws).
int32_t 随机数(int32_t 最小值, int32_t 最大值);
// Uniform float from 最小值 to 最大值, both included (one float draw).
float 随机数(float 最小值, float 最大值);
// The same two draws from a given source (the year's rules take theirs as an argument).
int32_t 随机数(RandomSource& 源, int32_t 最小值, int32_t 最大值);
float 随机数(RandomSource& 源, float 最小值, float 最大值);
// Uniform integer over a range written "min-max"; throws 规则错误 when it is not of that form or min > max.
int32_t 切割属性(std::string_view 范围);
// A name of two or three characters; six draws (see random_helpers.cpp).
std::string 随机名字();

// The name tables, one UTF-8 character per entry: 470 surnames and the 527-character given-name pool.
const std::vector<std::string>& 姓氏表();
const std::vector<std::string>& 名字池();
