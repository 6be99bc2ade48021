// Where the program finds its data folder and where the user's own folder is.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/folders.h"
#include "support/fixture.h"

namespace folders = platform::folders;

namespace {

// An environment variable set for one test and put back after it.
class EnvironmentVariable {
 public:
  // The name is kept as a bare pointer, so it must outlive the object; the callers pass literals.
  // The old value is copied into a string before setenv, which may invalidate what getenv
  // returned.
  EnvironmentVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  // A variable that was set but empty also fills old_, so it comes back empty instead of being
  // removed.
  ~EnvironmentVariable() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class FoldersTest : public testing_support::MarlixTest {
 protected:
  void SetUp() override {
    MarlixTest::SetUp();
    ::mkdir(Path("home").c_str(), 0755);
    ::mkdir(Path("config").c_str(), 0755);
    home_.emplace("HOME", Path("home"));
    config_.emplace("XDG_CONFIG_HOME", Path("config"));
  }
  void TearDown() override {
    home_.reset();
    config_.reset();
    MarlixTest::TearDown();
  }
  // Empty until SetUp has made both folders, and reset before the base fixture's teardown, so the
  // real environment is back by then.
  std::optional<EnvironmentVariable> home_, config_;
};

TEST_F(FoldersTest, TheDocumentsFolderIsTheOneTheUserDirsSettingsName) {
  struct Case {
    const char* settings;  // the user-dirs file, or nullptr for none
    std::string expected;
  };
  // The nullptr case has to stay first: it writes no file but removes none either, so after
  // another case it would read the settings that one left.
  const Case cases[] = {
      {nullptr, Path("home") + "/Documents/"},
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
       Path("home") + "/Dokumente/"},
      {"XDG_DOCUMENTS_DIR=\"/srv/papers\"\n", "/srv/papers/"},
      // The home folder itself means that the desktop has no documents folder.
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", Path("home") + "/Documents/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "no settings");
    if (c.settings) WriteFile("config/user-dirs.dirs", c.settings);
    EXPECT_EQ(folders::DocumentsFolder(), c.expected);
  }
}

TEST_F(FoldersTest, TheUserFolderIsMarlixInTheDocumentsFolderMadeWhenMissing) {
  // Neither Papers nor Marlix exists yet; the stat below shows that asking for the folder created
  // both levels.
  WriteFile("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  folders::SetUserFolder("");
  EXPECT_EQ(folders::UserFolder(), Path("home") + "/Papers/Marlix/");
  struct stat st{};
  EXPECT_EQ(::stat((Path("home") + "/Papers/Marlix").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(FoldersTest, AnInstalledProgramFindsShareMarlixBesideItsBinFolder) {
  ::mkdir(Path("usr").c_str(), 0755);
  ::mkdir(Path("usr/bin").c_str(), 0755);
  EXPECT_EQ(folders::InstalledDataFolder(Path("usr/bin/")), "");  // a build tree: no data folder there
  ::mkdir(Path("usr/share").c_str(), 0755);
  ::mkdir(Path("usr/share/marlix").c_str(), 0755);
  // The expected path is resolved too, as the test folder may be reached through a symbolic link.
  // realpath gives no closing slash, hence the one added.
  char resolved[PATH_MAX];
  ASSERT_NE(::realpath(Path("usr/share/marlix").c_str(), resolved), nullptr);
  EXPECT_EQ(folders::InstalledDataFolder(Path("usr/bin/")), std::string(resolved) + "/");
}

}  // namespace
