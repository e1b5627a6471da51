#pragma once
// Misuse fails loudly, with a sentence that tells the caller what went wrong. Kept on in every
// build: these guard engine contracts, not hot arithmetic.

#include <cstdio>
#include <cstdlib>

#define ENGINE_ASSERT(condition, message)                                                \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: %s (%s)\n", __FILE__, __LINE__, message, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)
