# Two areas over the framework; a file of the lower one includes the higher.
set(QUILL_APP_AREAS framework low high)
set(QUILL_APP_USES_framework "")
set(QUILL_APP_USES_low framework)
set(QUILL_APP_USES_high low)
