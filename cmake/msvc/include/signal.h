// The C runtime's <signal.h>, with sig_atomic_t, which the headers at hand leave out.
#pragma once
#include_next <signal.h>
typedef int sig_atomic_t;
