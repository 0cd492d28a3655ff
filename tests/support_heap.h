// How much heap the process holds at this moment: the tests of floods and long runs compare it
// before and after. Under AddressSanitizer its allocator is asked, elsewhere glibc's.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define SOLVARDO_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOLVARDO_HEAP_FROM_SANITIZER 1
#endif
#endif

#if defined(SOLVARDO_HEAP_FROM_SANITIZER)
// Part of the sanitizer runtime; not every compiler ships the header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
inline std::size_t heap_bytes_in_use() {
    return __sanitizer_get_current_allocated_bytes();
}
#else
#include <malloc.h>
// Chunks in the arenas and the large blocks glibc maps on their own.
inline std::size_t heap_bytes_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
#endif
