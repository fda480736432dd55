// The preference file on arbitrary bytes: reading it never fails (a damaged line is skipped), and
// writing one value back keeps every other value that was read, while the written one reads back
// exactly as given. The input is a key and a value to write, then the file's bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform.hpp"
#include "fuzz/scratch.hpp"

namespace {
const fuzz::Scratch& scratch() {
    static const fuzz::Scratch s("prefs");
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string key = input.ConsumeRandomLengthString(64);
    const std::string value = input.ConsumeRandomLengthString(256);
    const std::string other = input.ConsumeRandomLengthString(64);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    scratch().clear();
    const auto file = scratch().dir() / "preferences";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    engine::Preferences read(file);
    (void)read.get_float("宽度缩放", 1);
    (void)read.get_int(other, 7);
    const bool had_other = read.has(other);
    const std::string other_value = read.get_string(other);

    read.set_string(key, value);
    const engine::Preferences again(file);
    if (again.get_string(key, "\x01missing") != value) std::abort();
    if (other != key && (again.has(other) != had_other || again.get_string(other) != other_value))
        std::abort();
    return 0;
}
