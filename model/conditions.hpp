#pragma once
// The small language of the content tables: a condition over named whole numbers, and a template
// whose placeholders are names. It knows no name itself: whoever evaluates hands it the values (an
// adult year's figures, a life's record), and whoever checks a table hands it the names it may use.
//
//   条件   := 且式 ( "或" 且式 )*
//   且式   := 项 ( "且" 项 )*
//   项     := "非"? 值 ( 比较 值 )?        a bare value holds when it is not 0
//   值     := 名 | 整数 (an optional "-" before the digits)
//   比较   := "<" | "<=" | ">" | ">=" | "==" | "!="
//
// Words are separated by spaces ("活友数 <= 14 且 非 有道侣"); a comparison may also be written
// without them ("年龄>30").
//   模板   := text with {名} placeholders (fmt's named-argument style); "{{" and "}}" are braces.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A condition or template that cannot be read; what() says where in the text and why.
struct 式错误 : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A name's value, or none when the context has no such name.
using 取值函数 = std::function<std::optional<int64_t>(std::string_view 名)>;

class 条件式 {
  public:
    // Throws 式错误.
    static 条件式 解析(std::string_view 文本);

    // Throws 式错误 for a name the context does not know.
    bool 成立(const 取值函数& 取值) const;
    // The names it reads, in order of first use.
    std::vector<std::string> 用到的名() const;
    const std::string& 文本() const { return 文本_; }

  private:
    struct 值 {
        std::string 名;  // empty: 数
        int64_t 数 = 0;
    };
    struct 项 {
        bool 非 = false;
        值 左;
        std::string 比较;  // empty: a bare value
        值 右;
    };
    std::vector<std::vector<项>> 或_;  // each alternative, a list of 且
    std::string 文本_;

    static int64_t 求(const 值& v, const 取值函数& 取值);
};

// The placeholders of a template, in order of appearance. Throws 式错误 on an unclosed or empty
// brace, a stray "}" or a ":" after the name (templates take names only).
std::vector<std::string> 模板占位(std::string_view 模板);

// The template with every {名} replaced by its value; a name without a value throws 式错误.
std::string 填写(std::string_view 模板, const std::map<std::string, std::string, std::less<>>& 值);
