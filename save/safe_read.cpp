#include "save/safe_read.hpp"

#include <fmt/format.h>

#include <system_error>

#include "save/texts.hpp"

using namespace fmt::literals;

namespace fs = std::filesystem;

namespace {

fs::path 加后缀(const fs::path& 文件, std::string_view 后缀) {
    fs::path p = 文件;
    p += 后缀;
    return p;
}

读档结果 新的存档(读档结果::情况 结果) {
    读档结果 r;
    r.存档 = std::make_shared<存档数据>(5);
    r.结果 = 结果;
    return r;
}

}  // namespace

读档结果 稳妥读档(const fs::path& 文件, const 存档检查& 检查) {
    using 情况 = 读档结果::情况;
    try {
        return 读档(文件, 检查);
    } catch (const std::system_error& 错) {
        // A path through something that is not a folder holds no save at all: nothing to tell here
        // (saving there fails, and that is told when it does).
        if (错.code() == std::errc::not_a_directory) return 新的存档(情况::首次运行);

        std::string 说明 =
            fmt::format(存档文本::无法读取存档, "file"_a = 文件.filename().string(), "why"_a = 错.what());
        const fs::path 目标 = 留存名称(文件, "unreadable");
        std::error_code ec;
        fs::rename(文件, 目标, ec);
        if (!ec)
            说明 += fmt::format(存档文本::已保留为, "file"_a = 目标.filename().string());
        else
            说明 += 存档文本::也无法移开;

        // Moved aside, the file reads as missing and 读档 goes on to the backup; left in place, the
        // backup is read on its own.
        读档结果 r;
        try {
            r = ec ? 读档(加后缀(文件, ".bak"), 检查) : 读档(文件, 检查);
        } catch (const std::system_error& 备份错) {
            r = 新的存档(情况::已重新开始);
            r.提示 = fmt::format(存档文本::备份也无法读取, "why"_a = 备份错.what());
        }
        if (!ec) r.搁置文件 = 目标;
        switch (r.结果) {
            case 情况::正常:  // only the backup read on its own ends here
            case 情况::已从备份恢复:
                r.结果 = 情况::已从备份恢复;
                r.提示 = 说明 + std::string(存档文本::已从备份恢复);
                break;
            case 情况::首次运行:
                r.结果 = 情况::已重新开始;
                r.提示 = 说明 + std::string(存档文本::没有备份) + std::string(存档文本::已重新开始);
                break;
            case 情况::已重新开始:
                r.提示 = 说明 + r.提示;  // what became of the backup
                break;
        }
        return r;
    }
}
