// The Universal C runtime's terminate handlers, which the headers at hand declare in <eh.h>.
#pragma once
#include <eh.h>
