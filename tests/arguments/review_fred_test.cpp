// Review: the dot source's number never outlives the file it named.
#include <gtest/gtest.h>

#include "arguments/arguments_support.h"
#include "core/form1_controls.h"
#include "core/state.h"
#include "platform/files.h"

namespace {

using arguments_test::MakeData;

class ReviewFred : public arguments_test::ArgumentsTest {};

// A number left behind by an earlier writer of the source, now reused by another open file: a
// source that cannot be opened must leave that file alone.
TEST_F(ReviewFred, AStaleDotSourceNumberIsNeitherWrittenNorClosed) {
  namespace files = platform::files;
  Form1::chkDetailedArguments.SetValue(0);
  Form1::chkMiniTableaux.SetValue(0);
  files::MakeFolder(Out("xHasse.txt"));  // the source cannot be opened
  int other = files::FreeFile();
  files::OpenForOutput(other, Path("other.txt"));
  Module1::HasseFile = other;
  Run(MakeData({"A", "B"}, {{"i1", {"w1", {0, 1}}, {{"r1", {1, 0}}}}}));
  EXPECT_TRUE(files::IsOpen(other));
  files::WriteLine(other, "mine");
  files::Close(other);
  EXPECT_EQ(ReadLines(Path("other.txt")), std::vector<std::string>{"mine"});
  EXPECT_EQ(Module1::HasseFile, 0);
}

}  // namespace
