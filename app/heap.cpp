#include "app/heap.hpp"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quill::app {

namespace {

// A first read after a write builds megabytes of rows, sums and answers over several threads
// and frees them at the end. Left to itself the allocator returns the top of each heap to the
// system as soon as it is free and serves the larger blocks as mappings of their own, so that
// every such read faults that memory in again, page by page, the threads queued on the
// process's one table of mappings: up to a third of the wall time of some reads. Each heap now
// keeps this much free room above its top, and blocks up to the allocator's own limit for the
// setting come from the heaps, where a free leaves them for the next read. The cost is memory
// kept between reads, not a higher peak: the heaviest reads of a big save peaked as before,
// where a room of 64 MB gained no more time and kept some 250 MB more.
constexpr int kTopPadBytes = 32 << 20;
constexpr int kMmapThresholdBytes = 32 << 20;  // the largest the allocator takes on 64-bit systems

}  // namespace

void keep_freed_heap() {
#if defined(__GLIBC__)
  static std::once_flag once;
  std::call_once(once, [] {
    (void)mallopt(M_TOP_PAD, kTopPadBytes);
    (void)mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
  });
#endif
}

void give_back_freed_heap() {
#if defined(__GLIBC__)
  (void)malloc_trim(0);
#endif
}

}  // namespace quill::app
