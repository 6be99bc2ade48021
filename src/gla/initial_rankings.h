// The starting values of a run, by InitialRankingChoice: all 100; separate values for markedness
// and faithfulness constraints; <name>InitialRankings.txt; or the previous run's
// <name>MostRecentRankingValues.txt. The two files give constraint k the number after the first
// tab of line k, whatever name the line begins with; a line without one stops the run.
#pragma once
#include <string>

#include "platform/controls.h"

namespace GLA {

// Sets RankingValue; False after a message when a file is missing, too short, or has a line
// whose value is not a number a double can hold.
bool SetInitialRankingValues();
// The part of one line of an initial-values file that holds its value: the text after its first
// tab, trimmed ("" when there is no tab). Its leading number is the value.
std::string ValueTextOfLine(const std::string& line);
// The dialog's and the menu's form of a starting value: 100, 0.5, -5.
inline constexpr const char* kOrdinaryDecimal = "0.###############";

}  // namespace GLA

namespace GLA {

// The Initial rankings menu.
void mnuUseDefaultInitialRankingValues_Click();
void mnuUseSeparateMarkFaithInitialRankings_Click();
void mnuUseFullyCustomizedInitialRankingValues_Click();
void mnuUsePreviousResultsAsInitialRankingValues_Click();
void mnuSpecifySeparateMarkFaithInitialRankings_Click();
void mnuFullyCustomizedInitialRankingValues_Click();
// Writes the template <name>InitialRankings.txt when it is missing (never over a file), selects
// it, and opens it for editing. True.
bool MakeFileForFullyCustomizedInitialRankingValues();
// Choice 2 selected, as the dialog's OK selects it.
void SelectSeparateInitialValues();

}  // namespace GLA

// The dialog of separate starting values for markedness and faithfulness constraints.
namespace frmInitialRankings {

extern platform::Window Form;
extern platform::Label Label1, Label2, Label3, Label4;
extern platform::TextBox txtMark, txtFaith;
extern platform::CommandButton cmdRevertMark, cmdRevertFaith, cmdOK, cmdCancel;

// Shows the dialog without blocking, loading it first when it is not loaded.
void Show();
void Form_Load();
void cmdOK_Click();
void cmdRevertMark_Click();
void cmdRevertFaith_Click();
void cmdCancel_Click();
void Reset();

}  // namespace frmInitialRankings
