#pragma once
// Loops that run once per channel on every output tick also get an AVX2 build on x86-64,
// chosen at start on processors that have it (the baseline instruction set moves four
// lanes at a time and lacks 32-bit min, max, abs and blend). Sanitizer builds leave the
// clones out: their resolver runs before the sanitizer runtime is ready.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__) && !defined(BRILLOR_SANITIZED)
#define BRILLOR_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define BRILLOR_AVX2_CLONES
#endif
