// What the entry points share: the buffer-security cookie, set before anything else runs, and
// the module's static initialisers.
#pragma once

// Gives __security_cookie a value of this process's own; called first by each entry point,
// which is not itself checked (no_stack_protector), as its frame began with the default value.
void initialiseSecurityCookie();

// Runs the C initialisers, then the C++ ones; false when a C initialiser failed.
bool runInitialisers();
