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

#include <unistd.h>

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

const fs::path& scratch() {
  static const fs::path dir = fs::temp_directory_path() / ("xianlu-fuzz-save-" + std::to_string(getpid()));
  return dir;
}

const std::string& sound_backup() {
  static const std::string text = 序列化存档(存档数据(5));
  return text;
}

// Saves may hold cycles (a partner pointing back); cut every character's links so the graph is freed
// and the leak check only reports real leaks.
void cut_links(const 存档数据& root) {
  std::vector<std::shared_ptr<角色>> pending;
  for (const auto& slot : root.存档数组)
    if (slot) pending.push_back(slot->角色);
  std::set<角色*> seen;
  while (!pending.empty()) {
    auto c = pending.back();
    pending.pop_back();
    if (!c || !seen.insert(c.get()).second) continue;
    for (auto* list : {&c->宠物列表, &c->亲人列表, &c->好友列表}) {
      pending.insert(pending.end(), list->begin(), list->end());
      list->clear();
    }
    pending.push_back(std::exchange(c->道侣, nullptr));
  }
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
  fs::remove_all(scratch());
  fs::create_directories(scratch());
  const fs::path file = scratch() / "cd.txt";
  write_file(file, bytes);
  write_file(scratch() / "cd.txt.bak", sound_backup());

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
