// The File menu: choosing the current input file, reading it again, saving the loaded data under
// another name, and the six recently used files.
#pragma once

namespace Form1 {

void mnuOpen_Click();
void cmdDifferentFile_Click();
void mnuReload_Click();
void mnuSaveAs_Click();
void mnuOpenRecent1_Click();
void mnuOpenRecent2_Click();
void mnuOpenRecent3_Click();
void mnuOpenRecent4_Click();
void mnuOpenRecent5_Click();
void mnuOpenRecent6_Click();

void ConnectFileMenuHandlers();

}  // namespace Form1
