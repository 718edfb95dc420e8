// The source annotation macros, which Visual Studio's analyser reads and every other compiler
// ignores: those that the C runtime's and Windows' headers at hand do not define, defined empty.
#pragma once
#include_next <sal.h>

#ifndef _Analysis_assume_lock_held_
// Variadic, so the macro accepts however many arguments an annotation passes, and since the
// expansion is empty the arguments vanish unevaluated. The #ifndef around each definition leaves
// one that the included header already made in force.
#define _Analysis_assume_lock_held_(...)
#endif
#ifndef _Guarded_by_
#define _Guarded_by_(...)
#endif
#ifndef _In_NLS_string_
#define _In_NLS_string_(...)
#endif
#ifndef _In_range_
// Takes a lower and an upper bound in use, so the comma between them must be accepted; no range
// check results at run time.
#define _In_range_(...)
#endif
#ifndef _In_reads_
#define _In_reads_(...)
#endif
#ifndef _In_reads_bytes_
#define _In_reads_bytes_(...)
#endif
#ifndef _Inout_bytecount_
#define _Inout_bytecount_(...)
#endif
#ifndef _Out_writes_
#define _Out_writes_(...)
#endif
#ifndef _Out_writes_all_
#define _Out_writes_all_(...)
#endif
#ifndef _Out_writes_bytes_
#define _Out_writes_bytes_(...)
#endif
#ifndef _Out_writes_opt_
#define _Out_writes_opt_(...)
#endif
#ifndef _Out_writes_to_
// Two sizes are usual here, the capacity and the count written. Neither reaches the compiler, so a
// wrong one goes unnoticed in this build.
#define _Out_writes_to_(...)
#endif
#ifndef _Out_writes_to_opt_
#define _Out_writes_to_opt_(...)
#endif
#ifndef _Out_writes_z_
#define _Out_writes_z_(...)
#endif
#ifndef _Post_equal_to_
#define _Post_equal_to_(...)
#endif
#ifndef _Post_readable_size_
#define _Post_readable_size_(...)
#endif
#ifndef _Post_satisfies_
#define _Post_satisfies_(...)
#endif
#ifndef _Pre_satisfies_
#define _Pre_satisfies_(...)
#endif
#ifndef _Success_
#define _Success_(...)
#endif
#ifndef _Analysis_assume_
// Used like a statement, but its expression is dropped: it must have no side effect that the code
// depends on, and it checks nothing.
#define _Analysis_assume_(...)
#endif
#ifndef _Check_return_
#define _Check_return_
#endif
#ifndef _Check_return_opt_
#define _Check_return_opt_
#endif
#ifndef _Deref_post_opt_valid_
#define _Deref_post_opt_valid_
#endif
#ifndef _Field_z_
#define _Field_z_
#endif
#ifndef _In_
#define _In_
#endif
#ifndef _In_opt_
#define _In_opt_
#endif
#ifndef _In_opt_z_
#define _In_opt_z_
#endif
#ifndef _In_z_
#define _In_z_
#endif
#ifndef _Inout_
#define _Inout_
#endif
#ifndef _Inout_opt_
#define _Inout_opt_
#endif
#ifndef _Out_
#define _Out_
#endif
#ifndef _Out_opt_
#define _Out_opt_
#endif
#ifndef _Outptr_opt_result_maybenull_
#define _Outptr_opt_result_maybenull_
#endif
#ifndef _Ret_z_
#define _Ret_z_
#endif
#ifndef _When_
// Takes exactly two arguments, unlike the variadic forms. Commas inside a nested annotation's
// parentheses do not count as separators, so _When_(n != 0, _In_range_(1, n)) still passes two.
#define _When_(condition, annotations)
#endif
