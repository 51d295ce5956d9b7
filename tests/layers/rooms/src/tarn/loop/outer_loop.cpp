// The outer loop reaching into the menu program's run.
#include "program/run.h"
#include "tarn/settle/cut_off_work.h"
