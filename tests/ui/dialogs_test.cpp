// The file dialogs as the program's procedures see them: what the chosen name becomes, and a cancel.
#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "support/fixture.h"

namespace {

// Queues an answer in the scripted dialogs, a path or a cancel, then calls ShowOpen or ShowSave
// and reads what became of the FileDialog passed in. An answer serves a single call, so Choose or
// Cancel has to come before each call that is meant to return.
class FileDialogs : public testing_support::MarlixTest {
 protected:
  platform::ScriptedFileDialogs dialogs;
};

TEST_F(FileDialogs, ChosenPathAndTitle) {
  platform::FileDialog d;
  d.Filter = "Excel files (*.xls)|*.xls|Tab-delimited text (*.txt)|*.txt";
  d.FilterIndex = 2;
  d.InitDir = "/data/";
  d.FileName = "Ilokano.txt";
  dialogs.Choose("/data/other/Tagalog.txt");
  ASSERT_TRUE(platform::ShowOpen(d));
  EXPECT_EQ(d.FileName, "/data/other/Tagalog.txt");
  EXPECT_EQ(d.FileTitle, "Tagalog.txt");
  ASSERT_EQ(dialogs.Calls().size(), 1u);
  EXPECT_FALSE(dialogs.Calls()[0].save);
  EXPECT_EQ(dialogs.Calls()[0].dialog.FileName, "Ilokano.txt");  // as proposed
}

TEST_F(FileDialogs, SaveAddsTheDefaultSuffixOnlyToANameWithout) {
  platform::FileDialog d;
  d.DefaultExt = ".in";
  dialogs.Choose("/data/Tagalog");
  ASSERT_TRUE(platform::ShowSave(d));
  EXPECT_EQ(d.FileName, "/data/Tagalog.in");
  EXPECT_EQ(d.FileTitle, "Tagalog.in");
  // A suffix other than the default counts as a suffix too, so the result is not Tagalog.bak.in.
  dialogs.Choose("/data.d/Tagalog.bak");
  ASSERT_TRUE(platform::ShowSave(d));
  EXPECT_EQ(d.FileName, "/data.d/Tagalog.bak");
}

TEST_F(FileDialogs, CancelLeavesTheNamesAsTheyWere) {
  platform::FileDialog d;
  d.FileName = "Ilokano.txt";
  dialogs.Cancel();
  EXPECT_FALSE(platform::ShowOpen(d));
  EXPECT_EQ(d.FileName, "Ilokano.txt");
  EXPECT_EQ(d.FileTitle, "");
  // The cancel was used up by the call above; with nothing queued, this one throws instead of
  // cancelling again.
  EXPECT_THROW(platform::ShowOpen(d), platform::UnscriptedDialog);
}

TEST_F(FileDialogs, FilterPairs) {
  // Captions and patterns alternate between the bars, so four fields make two pairs. Semicolons
  // inside a pattern do not split it.
  auto pairs = platform::FilterPairs("Ranker files (*.in)|*.in|All file types (*.xls, *.txt, *.in)|*.xls;*.txt;*.in");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[1].first, "All file types (*.xls, *.txt, *.in)");
  EXPECT_EQ(pairs[1].second, "*.xls;*.txt;*.in");
}

}  // namespace
