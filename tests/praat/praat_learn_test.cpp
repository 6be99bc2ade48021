// The exported files as Praat itself sees them: it must load both and learn from them.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/form1_controls.h"
#include "core/state.h"
#include "input/praat.h"
#include "platform/files.h"
#include "platform/process.h"
#include "support/fixture.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// A program that could not be started also leaves -1, with both texts empty; one stopped at the
// time limit has a note in err.
struct Finished {
  int exitCode = -1;  // -1 when it did not end by itself
  std::string out, err;
};

// Runs a program with its standard output and error going to files, and waits for it.
Finished RunAndWait(const std::vector<std::string>& argv, const std::string& outPath, const std::string& errPath,
                    std::chrono::seconds limit) {
  // Files rather than pipes: a full pipe would block the child while this side only waits for it
  // to end.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  // The pointers borrow from argv, which outlives the call. The cast is needed only for the C
  // signature; posix_spawnp doesn't change the strings.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  Finished result;
  int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    // With WNOHANG waitpid returns 0 while the child still runs, so the deadline can be checked
    // about every 20 ms.
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    // The child is killed and then waited for without WNOHANG, so that it doesn't stay behind as a
    // zombie.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      result.err = "(stopped after " + std::to_string(limit.count()) + " s)";
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A child ended by a signal has no exit code and keeps the -1.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = platform::files::ReadAllBytes(outPath);
  result.err = platform::files::ReadAllBytes(errPath);
  return result;
}

class PraatLearnTest : public testing_support::MarlixTest {};

TEST_F(PraatLearnTest, PraatLoadsBothFilesAndLearnsFromThem) {
  if (platform::FindOnPath("praat").empty())
    GTEST_SKIP() << "praat is not installed (Debian package praat), so the exported files cannot be tried in it";

  const std::string fixtures = MARLIX_FIXTURES;
  WriteFile("small.in", platform::files::ReadAllBytes(fixtures + "/keyword/praat_small.in"));
  // The export reads its input's folder, name and suffix from these shared variables, so they are
  // set before the click.
  Module1::InputFilePath = Dir();
  Module1::FileName = "small";
  Module1::FileSuffix = ".in";
  Form1::mnuSaveAsPraat_Click();
  ASSERT_EQ(boxes.Calls().size(), 1u);
  // rfind with position 0 can match only at the start, so this asks whether the text begins with
  // "Done!".
  ASSERT_EQ(boxes.Calls()[0].text.rfind("Done!", 0), 0u) << boxes.Calls()[0].text;

  const std::string folder = Dir() + "FilesForsmall/";
  Finished praat = RunAndWait({"praat", "--run", fixtures + "/praat/load_and_learn.praat",
                               folder + "smallForPraat.OTGrammar.txt", folder + "smallForPraat.PairDistribution.txt"},
                              Path("praat.out"), Path("praat.err"), std::chrono::seconds(50));
  // Stops the test here with Praat's own error text, since the lines below mean nothing after a
  // failed run.
  ASSERT_EQ(praat.exitCode, 0) << praat.err;

  std::vector<std::string> lines;
  // Splits at line ends. A closing newline adds no empty line, because i then equals the size; a
  // last line without one is still taken.
  for (std::size_t i = 0, e; i < praat.out.size(); i = e + 1) {
    e = praat.out.find('\n', i);
    if (e == std::string::npos) e = praat.out.size();
    lines.push_back(praat.out.substr(i, e - i));
  }
  ASSERT_EQ(lines.size(), 5u) << praat.out;
  EXPECT_EQ(lines[0], "tableaus 2");
  EXPECT_EQ(lines[1], "candidates 5");
  EXPECT_EQ(lines[2], "pairs 5");
  EXPECT_EQ(lines[3], "weight 5 -0.5");
  // Learning moved the first constraint's ranking value away from its start, to a defined number.
  EXPECT_TRUE(std::regex_match(lines[4], std::regex(R"(ranking 1 -?[0-9]+(\.[0-9]+)?(e[-+]?[0-9]+)?)")))
      << lines[4];
  EXPECT_NE(lines[4], "ranking 1 0");
}

}  // namespace
