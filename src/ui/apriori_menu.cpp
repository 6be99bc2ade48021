/*
 * Switches the a priori rankings on or off through the check mark of one menu item, which it sets
 * only if the rankings file of the current input file exists.
 */
#include "ui/apriori_menu.h"

#include "core/form1_controls.h"
#include "core/form1_state.h"
#include "core/state.h"
#include "platform/files.h"
#include "platform/msgbox.h"

namespace Form1 {

void mnuConstrainAlgorithmsByAPrioriRankings_Click() {
  // The setting cannot change while a run is going.
  if (ARunIsGoing()) return;
  platform::MenuItem& item = mnuConstrainAlgorithmsByAPrioriRankings;
  // Unticking needs no file, so it comes before the search for one.
  if (item.Checked()) {
    item.SetChecked(false);
    return;
  }
  // For a FileName of "demo" the file looked for is "demoapriori.txt" in the output folder.
  if (platform::files::FileExists(Module1::OutputFolder + Module1::FileName + "apriori.txt")) {
    item.SetChecked(true);
    lblProgressWindow.SetCaption("A priori rankings in effect");
    return;
  }
  platform::MsgBox(
      "I can't use a priori rankings until you make a file that specifies them.  You can do this by selecting "
      "\"Make or edit a file containing a priori rankings\" from the \"A Priori Rankings\" menu.",
      platform::Buttons::OK, platform::Icon::Exclamation);
}

void ConnectAPrioriMenuHandlers() {
  mnuConstrainAlgorithmsByAPrioriRankings.Click = mnuConstrainAlgorithmsByAPrioriRankings_Click;
}

}  // namespace Form1
