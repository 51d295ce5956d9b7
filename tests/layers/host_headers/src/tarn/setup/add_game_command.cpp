// A setup command that opens archives, which only import reads.
#include <archive.h>

#include <filesystem>
