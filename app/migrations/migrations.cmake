# The save schema's scripts, embedded in the framework library in ladder order (000 first).
set(_mig_dir "${CMAKE_CURRENT_SOURCE_DIR}/migrations")
set(_mig_out "${PROJECT_BINARY_DIR}/generated/app/migrations")
file(GLOB _mig_files CONFIGURE_DEPENDS "${_mig_dir}/[0-9][0-9][0-9]_*.sql")
list(SORT _mig_files)
set(_mig_symbols)
foreach(_f IN LISTS _mig_files)
  get_filename_component(_name "${_f}" NAME)
  string(SUBSTRING "${_name}" 0 3 _num)
  list(APPEND _mig_symbols "script_${_num}" "${_f}")
endforeach()
quill_embed_texts(
  OUT "${_mig_out}/schema_scripts.cpp"
  HEADER "${_mig_out}/schema_scripts.hpp"
  NAMESPACE quill::db::scripts
  SYMBOLS ${_mig_symbols})
target_sources(quill_app_framework PRIVATE "${_mig_out}/schema_scripts.cpp" "${_mig_out}/schema_scripts.hpp")
