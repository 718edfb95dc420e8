#pragma once

namespace workbench {

// quillmere-host's whole run, from its arguments to its exit status: the console program and
// the windowed one (quillmere-hostw.exe) are this, built twice.
int runProgram(int argc, char** argv);

} // namespace workbench
