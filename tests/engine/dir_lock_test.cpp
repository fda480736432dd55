// The data-dir lock: one holder at a time, released with its holder, the directory made if missing.
#include "engine/dir_lock.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

TEST(DirectoryLock, OneHolderAtATimeAndReleasedWithIt) {
    std::string t = (fs::temp_directory_path() / "xianlu-lock-XXXXXX").string();
    ASSERT_NE(::mkdtemp(t.data()), nullptr);
    const fs::path dir = fs::path(t) / "data";
    {
        engine::DirectoryLock first(dir);
        EXPECT_TRUE(first.held());
        EXPECT_TRUE(fs::is_empty(dir));  // nothing is made inside
        engine::DirectoryLock second(dir);
        EXPECT_FALSE(second.held());
    }
    engine::DirectoryLock again(dir);
    EXPECT_TRUE(again.held());

    std::ofstream(fs::path(t) / "file") << "x";
    EXPECT_THROW(engine::DirectoryLock(fs::path(t) / "file" / "data"), std::system_error);
    fs::remove_all(t);
}
