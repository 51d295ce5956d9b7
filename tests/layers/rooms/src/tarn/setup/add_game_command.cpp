// Setup importing patches itself: import runs in its own program.
#include "tarn/import/import_command.h"
#include "tarn/loop/rename_journal.h"
#include "tarn/settle/patch_journal.h"
