/*
 * Checks that reading a file whole gives back its bytes, gives nullopt for a missing path, and
 * throws FileRefused with a reason for a path that is no regular file or is over the size limit.
 * Each test works in a temporary folder of its own, which teardown removes with its contents. The
 * limit is set by a free function rather than per read, so teardown also puts the default back for
 * the tests that follow.
 */
#include "engine/file_read.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "data/xml_reader.hpp"

namespace fs = std::filesystem;
using engine::FileRefused;

namespace {

struct FileReadTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so it needs a writable string; dir is taken from it
        // only afterwards.
        std::string t = (fs::temp_directory_path() / "xianlu-read-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override {
        engine::set_file_size_limit(engine::default_file_size_limit);
        fs::remove_all(dir);
    }
    fs::path write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // a reader opens the path.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    fs::path fifo(const std::string& name) {
        EXPECT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
        return dir / name;
    }
};

}  // namespace

TEST_F(FileReadTest, ReadsARegularFileWholeAndTellsAMissingOne) {
    const std::string text(200'000, 'x');  // more than one read's worth
    EXPECT_EQ(engine::read_file_limited(write("a.txt", text)), text);
    EXPECT_EQ(engine::read_file_limited(write("empty.txt", "")), "");
    EXPECT_EQ(engine::read_file_limited(dir / "none.txt"), std::nullopt);
}

// A FIFO would block the open (and the start-up with it); a device never ends; a folder has no text.
TEST_F(FileReadTest, WhatIsNoRegularFileIsRefusedWithoutBlocking) {
    fs::create_directory(dir / "folder");
    // Links are followed by default, so what gets judged here is the device behind the link.
    fs::create_symlink("/dev/zero", dir / "zero");
    for (const fs::path& p : {fifo("fifo"), dir / "zero", dir / "folder"}) {
        SCOPED_TRACE(p);
        try {
            engine::read_file_limited(p);
            ADD_FAILURE() << "read";
        } catch (const FileRefused& e) {
            EXPECT_EQ(e.why, FileRefused::Why::not_regular);
        }
    }
}

TEST_F(FileReadTest, ALinkIsFollowedOnlyWhenAllowed) {
    fs::create_symlink(write("target.txt", "内容"), dir / "link.txt");
    EXPECT_EQ(engine::read_file_limited(dir / "link.txt"), "内容");
    try {
        engine::read_file_limited(dir / "link.txt", false);
        ADD_FAILURE() << "followed";
    } catch (const FileRefused& e) {
        EXPECT_EQ(e.why, FileRefused::Why::not_regular);
    }
}

TEST_F(FileReadTest, AFileOverTheLimitIsRefusedAndOneAtItIsRead) {
    // The limit is inclusive: 10 bytes are read, the 11 of over.txt are refused.
    engine::set_file_size_limit(10);
    EXPECT_EQ(engine::read_file_limited(write("at.txt", "0123456789")), "0123456789");
    try {
        engine::read_file_limited(write("over.txt", "0123456789A"));
        ADD_FAILURE() << "read";
    } catch (const FileRefused& e) {
        EXPECT_EQ(e.why, FileRefused::Why::too_large);
    }
}

// The data tables are read the same way: a FIFO in place of a table is an error of that table.
TEST_F(FileReadTest, ATableThatIsAFifoIsATableError) {
    fifo("修炼阶段.xml");
    try {
        // The table is asked for without its extension, yet the error names the file with it.
        目录资源(dir)("修炼阶段");
        ADD_FAILURE() << "read";
    } catch (const 数据表错误& e) {
        EXPECT_EQ(e.文件, "修炼阶段.xml");
        EXPECT_EQ(e.说明, "不是普通文件");
    }
}
