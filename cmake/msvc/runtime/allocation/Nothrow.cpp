/*
 * Defines the one nothrow object that vcruntime_new.h declares extern.
 */
#include <new>

namespace std {
const nothrow_t nothrow{};
}
