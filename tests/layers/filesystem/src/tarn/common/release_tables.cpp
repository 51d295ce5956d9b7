// A folder that may use std::filesystem.
#include <filesystem>

namespace fs = std::filesystem;
