// Settling works on the DOS disk's files.
#include <filesystem>
