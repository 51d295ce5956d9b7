// A launcher file that decodes keys itself.
#include "platform/terminal/key_codes.h"
#include "platform/terminal/key_decoder.h"
