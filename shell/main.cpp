/*
 * Hands the command line to run_app and returns its result.
 */
#include "shell/run_app.hpp"

int main(int argc, char** argv) { return quill::shell::run_app(argc, argv); }
