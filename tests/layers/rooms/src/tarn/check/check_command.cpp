// The check may read the loop's journal and the settling.
#include "tarn/loop/recover_command.h"
#include "tarn/settle/cut_off_work.h"
