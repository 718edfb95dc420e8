#pragma once

namespace workbench {

// quillmere-host's whole run, from its arguments to its exit status: the console program and
// the windowed one (quillmere-hostw.exe) are this, built twice. `command`: the name the program
// is started by, as its usage and help speak of it.
int runProgram(int argc, char** argv, const char* command);

} // namespace workbench
