// The installation format holds no paths of the host.
#include <filesystem>
