// What several rooms share reaching up into one of them.
#include "tarn/loop/rename_journal.h"
