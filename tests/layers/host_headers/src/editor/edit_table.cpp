// An editor file that sets its own scheduling.
#include <sched.h>

#include <vector>
