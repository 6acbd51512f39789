# The command layer's areas, lowest first, and what each may use. An area includes and links
# only its own files and the areas listed for it (and what those use in turn); every area
# listed for another comes before it, so no two areas lean on each other.
#   framework  the session, the save and library adapters, the game's state and rules, the
#              database, and the tables (app/tables/: every statement the command layer runs)
#   shared     argument types and answer writers that several areas use
#   registry   the command table and the router: the one place that knows every area
set(QUILL_APP_AREAS
  framework shared
  universes records unlocks recruiting operations legends history season odds views career
  advance world save application
  registry)

set(QUILL_APP_USES_framework "")
set(QUILL_APP_USES_shared framework)
set(QUILL_APP_USES_universes shared)
set(QUILL_APP_USES_records shared)
set(QUILL_APP_USES_unlocks framework)
set(QUILL_APP_USES_recruiting shared unlocks)
set(QUILL_APP_USES_operations shared universes unlocks)
set(QUILL_APP_USES_legends shared operations universes)
set(QUILL_APP_USES_history shared operations records universes unlocks)
set(QUILL_APP_USES_season shared unlocks)
set(QUILL_APP_USES_odds history season)
set(QUILL_APP_USES_views shared operations season universes)
set(QUILL_APP_USES_career shared operations unlocks)
set(QUILL_APP_USES_advance career legends operations recruiting season unlocks)
set(QUILL_APP_USES_world advance recruiting season)
set(QUILL_APP_USES_save season unlocks world)
set(QUILL_APP_USES_application framework)
set(QUILL_APP_USES_registry
  universes records unlocks recruiting operations legends history season odds views career advance world save
  application)

# The folders of app/ whose files may see the database library's header (sqlite3.h), by an
# include of their own or through a header of app/ that has one: the database layer and the
# tables. Everything else reaches the save through their declarations alone.
set(QUILL_APP_DATABASE_FOLDERS db tables)
