// The installation format reaching for the checksum library.
#include <nettle/md5.h>

#include <string_view>
