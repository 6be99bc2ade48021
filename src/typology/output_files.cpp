/*
 * Opens result files inside a save step and manages the ownership of side files by number. A
 * SideFile that is destroyed before Close has its file discarded; Close hands the number on
 * instead.
 */
#include "typology/output_files.h"

#include <utility>

#include "input/save_steps.h"
#include "platform/files.h"
#include "report/result_files.h"

namespace files = platform::files;

namespace FactorialTypology {

namespace {
// A local static is built on first use, so it is ready whenever the opener is set or asked for.
std::function<void(int, const std::string&)>& Opener() {
  static std::function<void(int, const std::string&)> opener;
  return opener;
}
}  // namespace

void SetOpenerForTests(std::function<void(int number, const std::string& path)> opener) {
  Opener() = std::move(opener);
}

int OpenForResults(const std::string& path, const std::string& shownName) {
  int number = 0;
  Form1::SaveStep([&] { return shownName; },
                  [&] {
                    number = files::FreeFile();
                    if (Opener())
                      Opener()(number, path);
                    else
                      files::OpenForOutput(number, path);
                  });
  return number;
}

SideFile::~SideFile() { files::Discard(number_); }

// The exchange leaves zero behind, so the destructor no longer discards the file handed over.
void SideFile::Close() { Module1::HoldSideFile(std::exchange(number_, 0)); }

}  // namespace FactorialTypology
