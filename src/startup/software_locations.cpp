/*
 * Reads the outside programs' locations from a text file in ProgramFolder, where a known label
 * line is followed by a line holding the path. A missing file ends the program after a message;
 * another failure is reported and start-up goes on with whatever had been read by then.
 */
#include "startup/software_locations.h"

#include <string>

#include "core/state.h"
#include "core/vbstring.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/process.h"

namespace Form1 {

void ReadSoftwareLocations() {
  using namespace Module1;
  namespace files = platform::files;
  const std::string path = ProgramFolder + "/" + kSoftwareLocationsName;
  struct Label {
    const char* text;
    std::string* location;
  };
  // The texts are in lower case because each line is lower-cased before the comparison; a capital
  // letter here would never match.
  const Label labels[] = {
      {"location of your word processor:", &WordProcessorLocation},
      {"location of excel or other spreadsheet program:", &SpreadsheetLocation},
      {"location of paint or other graphics editing program:", &GraphicsProgramLocation},
      {"location of dot, part of att graphviz software:", &DotLocation},
      // the label of earlier installations, kept in files users have filled in
      {"location of dot.exe, part of att graphviz software:", &DotLocation},
  };
  // Stays 0 until a number is given out, which tells the handler whether there is anything to
  // close.
  int file = 0;
  try {
    file = files::FreeFile();
    files::OpenForInput(file, path);
    while (!files::Eof(file)) {
      std::string line = vb::Trim(vb::LCase(files::LineInput(file)));
      // A match consumes the following line as the value and keeps its case. A blank value line
      // empties the location.
      for (const Label& label : labels)
        if (line == label.text) *label.location = vb::Trim(files::LineInput(file));
    }
    files::Close(file);
  } catch (const platform::ProgramEnded&) {
    throw;
  } catch (const std::exception& e) {
    if (file && files::IsOpen(file)) files::Close(file);
    int number = platform::ErrorNumberOf(e);
    if (number == platform::err::FileNotFound || number == platform::err::PathNotFound) {
      platform::MsgBox("I can't find the file\n\n" + path + ".\n\nMake sure your installation of Marlix has this file, then restart.",
                       platform::Buttons::OK, platform::Icon::Critical);
      platform::EndAtOnce();
    }
    platform::MsgBox("Program error.  Please notify me at " + SupportContactText +
                         ", enclosing a copy of your input file.  Specify location 49820.",
                     platform::Buttons::OK, platform::Icon::Critical);
  }
  // Stands after the handler, so the search also happens when a reported error left DotLocation
  // empty.
  if (DotLocation.empty()) DotLocation = platform::FindOnPath("dot");
}

}  // namespace Form1
