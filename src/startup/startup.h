// The program's start (the main window's load step) and its regular end (the exit sequence).
#pragma once
#include <string>

namespace Form1 {

// The program's entry point: keeps the command line (the program's arguments joined by blanks),
// binds the start-up handlers (Exit, Restore default settings) and loads the
// main window.
void Form_Load(const std::string& commandLine);
// The load step itself; run again by Restore default settings. Without a command line, settings
// that name no file or a file that is gone leave the sample current, copied again where missing.
void Form_Load();

// Chooses SafePlace; true when it already holds the settings file (false marks the first run).
bool FindSafePlace();
// First run: copies the two sample files into SafePlace and makes the text one current.
void GiveUserAFileToRun();

// The exit sequence: settings, recent files, temporary files, files, windows, end. Runs once.
void cmdExit_Click();
void mnuRestoreDefaultSettings_Click();

void BindStartupHandlers();
void ResetStartupState();

}  // namespace Form1
