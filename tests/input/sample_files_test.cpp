// The two sample files a first run gives the user hold the same tableaux; the workbook computes
// one constraint's counts from a structural description over a shipped natural class.
#include <gtest/gtest.h>

#include "core/form1_state.h"
#include "core/state.h"
#include "input/workbook_test_support.h"
#include "platform/files.h"

namespace input_tests {
namespace {

class SampleFilesTest : public WorkbookTest {
 protected:
  std::vector<std::string> BackupOf(const std::string& sample) {
    workbook::SetWorkbookMaker(nullptr);
    UseFile(sample, platform::files::ReadAllBytes(std::string(MARLIX_DATA_DIR) + "/" + sample));
    EXPECT_TRUE(Read()) << sample;
    EXPECT_TRUE(boxes.Calls().empty()) << sample;
    return ReadLines(Module1::OutputFolder + Module1::FileName + "Backup.txt");
  }
};

TEST_F(SampleFilesTest, TheWorkbookAndTheTextFileHoldTheSameTableaux) {
  const std::vector<std::string> fromText = BackupOf("TinyIllustrativeFile.txt");
  ASSERT_GT(fromText.size(), 2u);
  EXPECT_EQ(BackupOf("TinyIllustrativeFile.xls"), fromText);
}

}  // namespace
}  // namespace input_tests
