// Settling reaching up into the check that uses it.
#include "tarn/check/check_command.h"
#include "tarn/common/outcome.h"
