# The embedded world tables: the name and place texts and the prepared-roster table, carried
# inside quill_engine_world. They are derived by the tools in tools/data and committed, so the
# build never needs the network (see SOURCES beside this file).
set(_world_data_dir "${CMAKE_CURRENT_SOURCE_DIR}/data")
set(_world_data_out "${PROJECT_BINARY_DIR}/generated/engine/data")
quill_embed_texts(
  OUT "${_world_data_out}/world_texts.cpp"
  HEADER "${_world_data_out}/world_texts.hpp"
  NAMESPACE quill::data
  SYMBOLS
    places_text "${_world_data_dir}/places.csv"
    player_first_names_text "${_world_data_dir}/player_first_names.txt"
    coach_first_names_text "${_world_data_dir}/coach_first_names.txt"
    surnames_text "${_world_data_dir}/surnames.txt"
    prepared_rosters_table "${_world_data_dir}/prepared_rosters.bin")
target_sources(quill_engine_world PRIVATE "${_world_data_out}/world_texts.cpp" "${_world_data_out}/world_texts.hpp")

# The prepared rosters come from the people generator itself, with a fixed seed. Not part of the
# default build: `cmake --build <dir> --target refresh_prepared_rosters` rewrites the committed table.
add_executable(make_prepared_rosters EXCLUDE_FROM_ALL "${PROJECT_SOURCE_DIR}/tools/data/make_prepared_rosters.cpp")
quill_target_options(make_prepared_rosters)
target_link_libraries(make_prepared_rosters PRIVATE quill_engine_world)
add_custom_target(refresh_prepared_rosters
  COMMAND make_prepared_rosters "${_world_data_dir}/prepared_rosters.bin"
  DEPENDS make_prepared_rosters
  COMMENT "Writing the prepared-roster table"
  VERBATIM)
