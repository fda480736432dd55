// The save reader on arbitrary bytes. The parser either refuses the text with 存档损坏 or gives a root
// that writes back to a text it reads again unchanged. 读档 on a file of these bytes beside a sound
// backup never throws, never loses the damaged bytes, and falls back to the backup.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/save_graph.hpp"
#include "fuzz/scratch.hpp"
#include "model/records.hpp"
#include "save/save_file.hpp"
#include "save/save_json.hpp"

namespace fs = std::filesystem;

namespace {

void write_file(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using fuzz::cut_links;

const fuzz::Scratch& scratch() {
    static const fuzz::Scratch s("save");
    return s;
}

const std::string& sound_backup() {
    static const std::string text = 序列化存档(存档数据(5));
    return text;
}

void round_trip(std::string_view bytes) {
    std::shared_ptr<存档数据> root;
    try {
        root = 解析存档(bytes);
    } catch (const 存档损坏&) {
        return;
    }
    const std::string once = 序列化存档(*root);
    const auto again = 解析存档(once);
    const std::string twice = 序列化存档(*again);
    cut_links(*root);
    cut_links(*again);
    if (once != twice) std::abort();  // a root that does not survive its own save
}

void read_beside_backup(std::string_view bytes) {
    scratch().clear();
    const fs::path file = scratch().dir() / "cd.txt";
    write_file(file, bytes);
    write_file(scratch().dir() / "cd.txt.bak", sound_backup());

    const 读档结果 r = 读档(file);
    if (!r.存档) std::abort();
    cut_links(*r.存档);
    if (r.结果 == 读档结果::情况::已从备份恢复) {
        // The unreadable bytes are kept aside, unchanged.
        if (r.搁置文件.empty() || read_file(r.搁置文件) != bytes) std::abort();
    } else if (r.结果 != 读档结果::情况::正常) {
        std::abort();  // with a sound backup there is nothing else to fall back to
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    round_trip(bytes);
    read_beside_backup(bytes);
    return 0;
}
