// The STL's wide-character part of a locale (its wlocale.cpp), built as it is, but for one thing
// that only Microsoft's compiler accepts: the definition of time_put<wchar_t>'s id, an explicit
// specialisation, is written without "template <>". The macro before it says it here.
#include <istream>
#include <locale>

#undef __PURE_APPDOMAIN_GLOBAL
#define __PURE_APPDOMAIN_GLOBAL template <>
#include "wlocale.cpp"
