// An editor file that talks to the host itself.
#include <unistd.h>

#include <string>
