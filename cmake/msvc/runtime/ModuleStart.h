// What the entry points share: running the module's static initialisers.
#pragma once

// Runs the C initialisers, then the C++ ones; false when a C initialiser failed.
bool runInitialisers();
