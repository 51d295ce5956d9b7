// An editor file that reads host folders instead of the DOS disk.
#include <filesystem>

bool Exists(const char* name) { return std::filesystem::exists(name); }
