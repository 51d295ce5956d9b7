// A platform file may talk to the host, but not use another folder's library.
#include <linux/limits.h>
#include <nettle/sha1.h>
#include <unistd.h>

#include <filesystem>
