# One area over the framework; the database's header is the database layer's and the tables'.
set(QUILL_APP_AREAS framework low)
set(QUILL_APP_USES_framework "")
set(QUILL_APP_USES_low framework)
set(QUILL_APP_DATABASE_FOLDERS db tables)
