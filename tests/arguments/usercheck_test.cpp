// The Hasse drawing as a user meets it on a diagram too large for dot.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "arguments/arguments_support.h"
#include "arguments/dot_runs.h"
#include "platform/files.h"

namespace {

class HasseTooLarge : public arguments_test::ArgumentsTest {};

// dot that never finishes either picture, as on a Most Informative Basis of sixty constraints.
TEST_F(HasseTooLarge, GivingUpEndsThePostScriptRunToo) {
  WriteFile(Path("slowdot"),
            "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/pid$1\"\nexec sleep 60\n");
  ::chmod(Path("slowdot").c_str(), 0755);
  Module1::DotLocation = Path("slowdot");
  WriteFile(Out("xHasse.txt"), "digraph G {\n   1 [label=\"A\",fontsize = 14]\n}\n");
  Form1::PictureWaitSeconds = 1;

  Form1::RunATTDot();
  ASSERT_EQ(boxes.Texts(), std::vector<std::string>{"Sorry, I can't plot a Hasse diagram."});
  EXPECT_FALSE(Module1::HasseDiagramMade);
  // Nothing of the abandoned drawing goes on burning the processor, after the program too.
  EXPECT_EQ(Form1::PendingDotRuns(), 0);
  for (const char* picture : {"pid-Tps", "pid-Tgif"}) {
    int pid = std::atoi(ReadFile(Path(picture)).c_str());
    ASSERT_GT(pid, 0) << picture;
    EXPECT_EQ(::kill(pid, 0), -1) << picture;
    EXPECT_EQ(errno, ESRCH) << picture;
  }
}

}  // namespace
