#pragma once

// Assertions are for the caller's mistakes: a value the program itself
// computed that cannot be out of range unless a bug put it there.  Input
// from outside (file bytes, script lines, dialog text) is never asserted on;
// it is checked and refused with a message.
//
// QUARN_ASSERT(cond, "why") checks in debug and sanitizer builds and stops
// the program with the reason, the condition and the place.  In optimised
// builds it compiles to nothing (the condition is only type-checked, never
// evaluated), so an assertion costs nothing where speed is measured.

#if !defined(NDEBUG) || defined(QUARN_CHECKED)
#define QUARN_ASSERTS_ON 1
#else
#define QUARN_ASSERTS_ON 0
#endif

// Prints "file:line: assertion failed: why (cond)" to stderr and aborts.
[[noreturn]] void AssertionFailed(const char* condition, const char* why, const char* file, int line);

#if QUARN_ASSERTS_ON
#define QUARN_ASSERT(cond, why) \
    ((cond) ? static_cast<void>(0) : AssertionFailed(#cond, why, __FILE__, __LINE__))
#else
#define QUARN_ASSERT(cond, why) static_cast<void>(sizeof(static_cast<bool>(cond)))
#endif
