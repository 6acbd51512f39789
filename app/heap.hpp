#pragma once

namespace quill::app {

// Tells the C library's allocator to keep the heap a process has freed, for the process's next
// reads, rather than hand it back to the system at once; called once a process, before the
// first command (create_app does). Harmless to call again.
void keep_freed_heap();

}  // namespace quill::app
