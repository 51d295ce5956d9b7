// tarn's main() going round its command line into the outer loop.
#include "tarn/cli/tarn_cli.h"
#include "tarn/loop/outer_loop.h"
