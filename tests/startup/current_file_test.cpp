/*
 * Tests how the current input file is chosen and where its output goes.
 * Form1::LetWindowsDictateTheFile splits a path into the shared Module1 values InputFilePath,
 * FileName, FileSuffix and OutputFolder; on empty text it takes the path stored earlier by
 * SetCommandLine. CreateAFolderForOutputFiles builds the output folder from the path and name, and
 * DeleteTmpFiles removes temporary files inside it. Because the values are shared, the tests give
 * them known contents first.
 */
#include "core/form1_state.h"
#include "core/state.h"
#include "platform/files.h"
#include "startup/current_file.h"
#include "startup_support.h"

namespace {

using namespace Module1;
using startup_test::StartupTest;

class CurrentFileTest : public StartupTest {};

TEST_F(CurrentFileTest, PathsAreSplitIntoFolderNameAndSuffix) {
  struct Case {
    const char* path;
    const char* suffix;
    const char* name;
    const char* folder;
    const char* output;
  };
  // Quotation marks are dropped, even a lone opening one, and the suffix is put in lower case. The
  // suffix runs from the dot to the end of the text, also when the dot sits in a folder name:
  // C:\my.data\french gives the suffix .data\french, the name my and the folder C:\.
  const Case cases[] = {
      {"\"C:\\Data\\French.TXT\"", ".txt", "French", "C:\\Data\\", "C:\\Data\\FilesForFrench/"},
      {"/home/ann/OT data/Dutch.xls", ".xls", "Dutch", "/home/ann/OT data/", "/home/ann/OT data/FilesForDutch/"},
      {"C:\\my.data\\french", ".data\\french", "my", "C:\\", "C:\\FilesFormy/"},
      {"/tmp/v1.2/Lardil", ".2/lardil", "v1", "/tmp/", "/tmp/FilesForv1/"},
      {"\"/a/b.in", ".in", "b", "/a/", "/a/FilesForb/"},
  };
  for (const Case& c : cases) {
    // Values of an older file, so that one the call fails to replace shows up.
    FileName = "Old";
    FileSuffix = ".old";
    InputFilePath = "/old/";
    OutputFolder = "/old/FilesForOld/";
    Form1::LetWindowsDictateTheFile(c.path);
    EXPECT_EQ(FileSuffix, c.suffix) << c.path;
    EXPECT_EQ(FileName, c.name) << c.path;
    EXPECT_EQ(InputFilePath, c.folder) << c.path;
    EXPECT_EQ(OutputFolder, c.output) << c.path;
  }
}

TEST_F(CurrentFileTest, ABareNameChangesOnlyTheSuffixAndNothingChangesOnEmptyText) {
  FileName = "Old";
  FileSuffix = ".in";
  InputFilePath = "/old/";
  Form1::LetWindowsDictateTheFile("french.TXT");
  EXPECT_EQ(FileSuffix, ".txt");
  EXPECT_EQ(FileName, "Old");
  EXPECT_EQ(InputFilePath, "/old/");

  Form1::LetWindowsDictateTheFile("");  // no command line either
  EXPECT_EQ(FileSuffix, ".txt");
  EXPECT_EQ(FileName, "Old");
}

TEST_F(CurrentFileTest, EmptyTextStandsForTheCommandLine) {
  // A path with a blank arrives as two arguments; the program name is left out and the rest are
  // joined with one blank.
  const char* argv[] = {"marlix", "/home/ann/my", "files/Kiowa.txt"};
  Form1::SetCommandLine(Form1::CommandLineFromArguments(3, argv));
  EXPECT_EQ(Form1::CommandLine(), "/home/ann/my files/Kiowa.txt");
  Form1::LetWindowsDictateTheFile("");
  EXPECT_EQ(InputFilePath, "/home/ann/my files/");
  EXPECT_EQ(FileName, "Kiowa");
  EXPECT_EQ(FileSuffix, ".txt");
}

TEST_F(CurrentFileTest, ARelativeCommandLinePathIsTakenFromTheWorkingFolder) {
  char here[4096];
  ASSERT_NE(::getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(::chdir(Dir().c_str()), 0);
  std::string working(4096, '\0');
  // The system may report another name than Dir(), for example when a symbolic link is involved,
  // so the expected folder is asked for after the change.
  ASSERT_NE(::getcwd(working.data(), working.size()), nullptr);
  working.resize(working.find('\0'));
  for (const char* argument : {"data/Kiowa.txt", "./data/Kiowa.txt", "Kiowa.txt"}) {
    SCOPED_TRACE(argument);
    const char* argv[] = {"marlix", argument};
    Form1::SetCommandLine(Form1::CommandLineFromArguments(2, argv));
    Form1::LetWindowsDictateTheFile("");
    EXPECT_EQ(InputFilePath + FileName + FileSuffix,
              working + (std::string(argument) == "Kiowa.txt" ? "/Kiowa.txt" : "/data/Kiowa.txt"));
  }
  // The working folder belongs to the whole process, so later tests need the old one back.
  ASSERT_EQ(::chdir(here), 0);
}

TEST_F(CurrentFileTest, OutputFolderIsMadeAndASecondCallIsSilent) {
  InputFilePath = Dir();
  FileName = "French";
  OutputFolder.clear();
  Form1::CreateAFolderForOutputFiles();
  EXPECT_EQ(OutputFolder, Dir() + "FilesForFrench/");
  EXPECT_TRUE(platform::files::FolderExists(OutputFolder));
  Form1::CreateAFolderForOutputFiles();
  InputFilePath = Dir() + "no such folder/";  // a missing path is passed over too
  Form1::CreateAFolderForOutputFiles();
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(CurrentFileTest, OtherOutputFolderFailuresEndTheProgram) {
  InputFilePath = Dir();
  FileName = std::string(300, 'x');  // longer than a file name may be
  // An existing folder and a missing path pass silently; this failure is neither, so it shows a
  // box and ends the program.
  EXPECT_THROW(Form1::CreateAFolderForOutputFiles(), platform::ProgramEnded);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "Program error:  please contact " + SupportContactText +
                ", providing a copy of your input file and specifying error #50051.");
  EXPECT_EQ(boxes.Calls()[0].icon, platform::Icon::Critical);
}

TEST_F(CurrentFileTest, TemporaryFilesAreDeletedAndResultsKept) {
  InputFilePath = Dir();
  FileName = "French";
  Form1::CreateAFolderForOutputFiles();
  for (const char* name : {"FrenchDraftOutput.txt", "FrenchHasse.txt", "FrenchQualityOutput.txt", "ResultsForFrench.htm"})
    WriteFile("FilesForFrench/" + std::string(name), "x");
  Form1::DeleteTmpFiles();
  EXPECT_EQ(platform::files::ListFiles(OutputFolder),
            (std::vector<std::string>{"FrenchQualityOutput.txt", "ResultsForFrench.htm"}));
  Form1::DeleteTmpFiles();  // nothing left to delete
  EXPECT_TRUE(boxes.Calls().empty());
}

}  // namespace
