# The shipped universes: each folder holds programs.csv, conferences.csv and universe.json
# exactly as a library folder would. The texts are written by tools/universes/author_universes.py
# and committed; they are carried inside quill_engine_base, where load_universe reads them.
set(_universes_dir "${CMAKE_CURRENT_SOURCE_DIR}/data/universes")
set(_universes_out "${PROJECT_BINARY_DIR}/generated/engine/data/universes")
set(_universes_symbols)
foreach(_entry "builtin;fictional_d1" "builtin-cities;cities" "builtin-fifty;fifty" "builtin-hundred;hundred")
  list(GET _entry 0 _folder)
  list(GET _entry 1 _stem)
  list(APPEND _universes_symbols
    ${_stem}_programs_csv "${_universes_dir}/${_folder}/programs.csv"
    ${_stem}_conferences_csv "${_universes_dir}/${_folder}/conferences.csv"
    ${_stem}_universe_json "${_universes_dir}/${_folder}/universe.json")
endforeach()
quill_embed_texts(
  OUT "${_universes_out}/universe_texts.cpp"
  HEADER "${_universes_out}/universe_texts.hpp"
  NAMESPACE quill::data::universes
  SYMBOLS ${_universes_symbols})
target_sources(quill_engine_base PRIVATE "${_universes_out}/universe_texts.cpp" "${_universes_out}/universe_texts.hpp")
