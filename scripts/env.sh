# Shared settings of the scripts (sourced, not run).
QUILL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUILL_BUILD_DIR=${QUILL_BUILD_DIR:-$QUILL_ROOT/build/main}
QUILL_JOBS=${QUILL_JOBS:-$(nproc)}
QUILL_BIN=$QUILL_BUILD_DIR/shell/quillabend
export QUILL_ROOT QUILL_BUILD_DIR QUILL_JOBS QUILL_BIN
