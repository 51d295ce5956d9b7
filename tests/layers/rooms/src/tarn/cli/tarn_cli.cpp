// The command line over every room but import.
#include "tarn/check/check_command.h"
#include "tarn/demo/demo_installation.h"
#include "tarn/import/import_command.h"
#include "tarn/setup/setup_commands.h"
