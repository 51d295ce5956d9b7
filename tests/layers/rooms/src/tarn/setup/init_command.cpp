// Setup running the installation check.
#include "tarn/check/check_command.h"
#include "tarn/common/program_files.h"
