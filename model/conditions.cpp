/*
 * Parses and evaluates conditions over named whole numbers, and scans and fills text templates. 解析
 * cuts the text into words and builds a list of alternatives, each a list of terms that must all
 * hold; 成立 walks that structure and asks the caller's function for each name it meets. 走模板 is the
 * single template scanner behind both 模板占位 and 填写, so a template that one can read is read the
 * same way by the other. Malformed text and names without a value end in 式错误.
 */
#include "model/conditions.hpp"

#include <algorithm>
#include <charconv>

namespace {

bool 是比较符(char c) {
    return c == '<' || c == '>' || c == '=' || c == '!';
}

// Words split at spaces; a run of comparison characters is a word of its own.
std::vector<std::string> 分词(std::string_view s) {
    std::vector<std::string> 词;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // A word grows while its bytes stay on the same side of 是比较符, so "年龄>30" gives 年龄, > and
        // 30. Bytes of multi-byte UTF-8 characters never equal these ASCII signs, so names stay
        // whole. 且, 或 and 非 do not split a word: without spaces around them they become part of a
        // name.
        std::size_t j = i;
        const bool 符 = 是比较符(c);
        while (j < s.size() && s[j] != ' ' && s[j] != '\t' && 是比较符(s[j]) == 符) ++j;
        词.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return 词;
}

// True only when the whole word is a number that fits int64_t. "12a" stops early and an oversized
// number reports an error, so both return false.
bool 是整数(const std::string& w, int64_t& 数) {
    const char* b = w.data();
    const char* e = w.data() + w.size();
    auto [尾, 错] = std::from_chars(b, e, 数);
    return !w.empty() && 错 == std::errc{} && 尾 == e;
}

[[noreturn]] void 错(std::string_view 文本, const std::string& 为何) {
    throw 式错误("条件「" + std::string(文本) + "」" + 为何);
}

}  // namespace

条件式 条件式::解析(std::string_view 文本) {
    条件式 式;
    式.文本_ = std::string(文本);
    const auto 词 = 分词(文本);
    if (词.empty()) 错(文本, "是空的");
    std::size_t i = 0;
    // Consumes one word. The integer test comes first so that "-5" passes before a leading "-" is
    // refused; what then still starts with a digit, such as "30岁" or a number too large, is an
    // error and not a name.
    auto 读值 = [&]() {
        if (i >= 词.size()) 错(文本, "在末尾少了一个值");
        const std::string& w = 词[i++];
        值 v;
        if (是整数(w, v.数)) return v;
        if (是比较符(w[0]) || w == "且" || w == "或" || w == "非" || (w[0] >= '0' && w[0] <= '9') ||
            w[0] == '-')
            错(文本, "在「" + w + "」处应是一个名字或整数");
        v.名 = w;
        return v;
    };
    // The loop appends to 或_.back(), so the first alternative has to exist beforehand.
    式.或_.emplace_back();
    while (true) {
        项 t;
        // Takes one 非 per term; a second one reaches 读值 and is refused there.
        if (i < 词.size() && 词[i] == "非") {
            t.非 = true;
            ++i;
        }
        t.左 = 读值();
        if (i < 词.size() && 是比较符(词[i][0])) {
            // 分词 joins any run of comparison characters, so "=" or "=<" arrives as one word and
            // must be matched whole.
            static const std::vector<std::string> 比较{"<", "<=", ">", ">=", "==", "!="};
            if (std::find(比较.begin(), 比较.end(), 词[i]) == 比较.end())
                错(文本, "里的「" + 词[i] + "」不是比较（< <= > >= == !=）");
            t.比较 = 词[i++];
            t.右 = 读值();
        }
        式.或_.back().push_back(std::move(t));
        // The text may end only after a complete term. A trailing 且 or 或 goes round again, and 读值
        // reports the lost value.
        if (i == 词.size()) break;
        if (词[i] == "且") {
            ++i;
        } else if (词[i] == "或") {
            ++i;
            式.或_.emplace_back();
        } else {
            错(文本, "在「" + 词[i] + "」处应是「且」或「或」");
        }
    }
    return 式;
}

int64_t 条件式::求(const 值& v, const 取值函数& 取值) {
    if (v.名.empty()) return v.数;
    const auto r = 取值(v.名);
    if (!r) throw 式错误("条件里的「" + v.名 + "」不是这里能用的名字");
    return *r;
}

// Stops at the first failing term of an alternative and at the first alternative that holds. Names
// in skipped terms are not looked up, so an unknown one there does not throw; 用到的名 lists them all
// for a check beforehand.
bool 条件式::成立(const 取值函数& 取值) const {
    for (const auto& 且 : 或_) {
        bool 全 = true;
        for (const auto& t : 且) {
            const int64_t a = 求(t.左, 取值);
            // The result for a bare value: any nonzero number holds, negative ones included. A
            // comparison overwrites it.
            bool r = a != 0;
            if (!t.比较.empty()) {
                const int64_t b = 求(t.右, 取值);
                if (t.比较 == "<")
                    r = a < b;
                else if (t.比较 == "<=")
                    r = a <= b;
                else if (t.比较 == ">")
                    r = a > b;
                else if (t.比较 == ">=")
                    r = a >= b;
                else if (t.比较 == "==")
                    r = a == b;
                else
                    r = a != b;
            }
            // Negation covers the whole comparison: "非 年龄 > 30" with 年龄 20 turns false into true.
            if (t.非) r = !r;
            if (!r) {
                全 = false;
                break;
            }
        }
        if (全) return true;
    }
    return false;
}

std::vector<std::string> 条件式::用到的名() const {
    std::vector<std::string> 名;
    auto 记 = [&](const 值& v) {
        if (!v.名.empty() && std::find(名.begin(), 名.end(), v.名) == 名.end()) 名.push_back(v.名);
    };
    for (const auto& 且 : 或_)
        for (const auto& t : 且) {
            记(t.左);
            if (!t.比较.empty()) 记(t.右);
        }
    return 名;
}

namespace {

// Walks a template: 字 gets each run of plain text, 占 each placeholder's name.
template <class 字函数, class 占函数>
void 走模板(std::string_view 模板, 字函数&& 字, 占函数&& 占) {
    auto 模错 = [&](const std::string& 为何) { throw 式错误("模板「" + std::string(模板) + "」" + 为何); };
    std::size_t i = 0;
    while (i < 模板.size()) {
        const char c = 模板[i];
        // Doubled braces must be tested before single ones. "{{名}}" then yields the plain texts
        // "{", 名 and "}", and no placeholder.
        if (c == '{' && i + 1 < 模板.size() && 模板[i + 1] == '{') {
            字(std::string_view("{"));
            i += 2;
        } else if (c == '}' && i + 1 < 模板.size() && 模板[i + 1] == '}') {
            字(std::string_view("}"));
            i += 2;
        } else if (c == '{') {
            const auto 尾 = 模板.find('}', i);
            if (尾 == std::string_view::npos) 模错("有未闭合的「{」");
            const auto 名 = 模板.substr(i + 1, 尾 - i - 1);
            if (名.empty()) 模错("有空的「{}」");
            // The name runs to the next "}", so a "{" inside it, as in "{a{b}", means an earlier
            // brace was left open.
            if (名.find_first_of("{:!") != std::string_view::npos)
                模错("的占位「{" + std::string(名) + "}」只能是一个名字");
            占(名);
            i = 尾 + 1;
        } else if (c == '}') {
            模错("有多余的「}」");
        } else {
            const auto 下 = 模板.find_first_of("{}", i);
            const auto 止 = 下 == std::string_view::npos ? 模板.size() : 下;
            字(模板.substr(i, 止 - i));
            i = 止;
        }
    }
}

}  // namespace

// A repeated placeholder is listed each time it appears.
std::vector<std::string> 模板占位(std::string_view 模板) {
    std::vector<std::string> 名;
    走模板(
        模板, [](std::string_view) {}, [&](std::string_view n) { 名.emplace_back(n); });
    return 名;
}

// Inserted values are not scanned again, so braces inside a value come out unchanged. std::less<>
// allows the lookup by string_view without building a string.
std::string 填写(std::string_view 模板, const std::map<std::string, std::string, std::less<>>& 值) {
    std::string 出;
    走模板(
        模板, [&](std::string_view s) { 出 += s; },
        [&](std::string_view n) {
            const auto it = 值.find(n);
            if (it == 值.end())
                throw 式错误("模板「" + std::string(模板) + "」的「{" + std::string(n) + "}」没有值");
            出 += it->second;
        });
    return 出;
}
