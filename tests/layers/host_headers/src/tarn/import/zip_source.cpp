// Import is where archives are read.
#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
