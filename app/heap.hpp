#pragma once

namespace quill::app {

// Tells the C library's allocator to keep the heap a process has freed, for the process's next
// reads, rather than hand it back to the system at once; called once a process, before the
// first command (create_app does). Harmless to call again.
void keep_freed_heap();

// Hands the free memory of every heap back to the system, the room kept above each top
// included: when a save is closed, no read is coming that would use it. The setting of
// keep_freed_heap stays, so the next save's reads build their room again.
void give_back_freed_heap();

}  // namespace quill::app
