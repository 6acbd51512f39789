# The lower area is said to use the one listed after it.
set(QUILL_APP_AREAS framework low high)
set(QUILL_APP_USES_framework "")
set(QUILL_APP_USES_low framework high)
set(QUILL_APP_USES_high low)
