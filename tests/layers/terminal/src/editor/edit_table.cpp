// What the menus see of the machine.
#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"
#include "platform/machine.h"
#include "platform/terminal/key_codes.h"
#include "platform/terminal/text_screen.h"
#include "platform/text/text.h"
