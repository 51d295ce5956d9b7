// tarn-import's main() reading the filesystem itself.
#include <filesystem>

#include "tarn/import/import_command.h"
