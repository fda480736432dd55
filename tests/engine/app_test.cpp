// The built binary end to end: script mode, strictness, text mode at end of input. Only generic
// verbs are used, so the test holds whatever the start-up scene shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
struct Outcome {
  int status;
  std::string out;
};

fs::path binary() {
  return fs::read_symlink("/proc/self/exe").parent_path() / "xianlu";
}

Outcome run(const std::string& args, const std::string& input) {
  // One folder per test process: runs from other checkouts share the temp folder.
  fs::path dir = fs::path(::testing::TempDir()) / ("xianlu-app-test-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path in = dir / "input.txt";
  std::ofstream(in) << input;
  std::string cmd = "'" + binary().string() + "' --data-dir '" + (dir / "data").string() + "' " + args + " < '" + in.string() + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
}  // namespace

TEST(App, ScriptModeRunsAndStrictFails) {
  if (!fs::exists(binary())) GTEST_SKIP() << "no xianlu binary beside the tests";
  std::string shot = (fs::path(::testing::TempDir()) / ("xianlu-app-shot-" + std::to_string(getpid()) + ".png")).string();
  Outcome ok = run("--headless --strict --script -", "# smoke\nframes 3\nbuttons\nshot " + shot + "\n");
  EXPECT_EQ(ok.status, 0) << ok.out;
  EXPECT_TRUE(fs::exists(shot));
  Outcome bad = run("--headless --strict --script -", "tap 这个按钮不存在\nframes 1\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("error: line 1: tap 这个按钮不存在"), std::string::npos) << bad.out;
  Outcome lenient = run("--headless --script -", "tap 这个按钮不存在\nframes 1\n");
  EXPECT_EQ(lenient.status, 0);
  Outcome text = run("--text", "");
  EXPECT_EQ(text.status, 0) << text.out;
  EXPECT_NE(text.out.find("> "), std::string::npos);
}
