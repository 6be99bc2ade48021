// The Factorial Typology menu's two items that show the summary files of the last typology run.
// (The menus' tick switches are bound with the controls themselves.)
#pragma once

namespace Form1 {

void mnuViewCompactFactorialTypologySummaryFile_Click();
void mnuViewCompactFileCollapsingNeutralizedOutputs_Click();

void ConnectOptionMenuHandlers();

}  // namespace Form1
