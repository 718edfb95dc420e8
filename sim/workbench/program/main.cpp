// quillmere-host: loads the Quillmere module into a simulated host and plays the game at it.
#include "ProgramMain.h"

int main(int argc, char** argv) {
    return workbench::runProgram(argc, argv, QUILLMERE_COMMAND);
}
