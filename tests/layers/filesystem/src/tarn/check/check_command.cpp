// The check reads the installation through platform/, not std::filesystem.
#include <filesystem>
