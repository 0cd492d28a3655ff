// How much heap the process holds at this moment: the tests of floods and long runs compare it
// before and after. Under AddressSanitizer its allocator is asked, elsewhere glibc's.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/allocator_interface.h>
inline std::size_t heap_bytes_in_use() {
    return __sanitizer_get_current_allocated_bytes();
}
#else
#include <malloc.h>
inline std::size_t heap_bytes_in_use() {
    return mallinfo2().uordblks;
}
#endif
