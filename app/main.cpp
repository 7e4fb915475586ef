/*
 * Hands the arguments to run_cli and returns its result as the exit code.
 */
#include "app/cli.h"

int main(int argc, char** argv) { return app::run_cli(argc, argv); }
