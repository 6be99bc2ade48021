// What the main window's file, viewing and editing handlers share.
#pragma once
#include <exception>
#include <string>

#include "core/form1_services.h"
#include "core/state.h"

namespace Form1 {

using Module1::CurrentFilePath;
// Exceptions that a handler's own fault handling lets pass: the end of the program, and a test
// script that ran out of answers.
bool PassesHandlers(const std::exception& e);
// A message with OK and the exclamation icon, as the viewing, help and Hasse handlers show them.
void Exclaim(const std::string& text);
// Starts `program` on `path` (one argument, whatever characters it holds) without waiting for it.
// Fault 53 when the program cannot be started.
void StartWithoutWaiting(const std::string& program, const std::string& path);

}  // namespace Form1
