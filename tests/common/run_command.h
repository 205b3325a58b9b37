// run_command.h - running a program from a test as a user would, through
// the shell, and reading what it printed.
#pragma once

#include <string>

// Runs `command` (a shell command line) with its standard error joined to
// its output; its exit code (-1 when it could not run or was killed), its
// output in *out when given.
int run_command(const std::string& command, std::string* out = nullptr);
