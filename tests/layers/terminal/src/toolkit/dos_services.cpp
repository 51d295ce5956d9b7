// The toolkit looking at host folders behind the DOS disk.
#include "platform/dos/dos_disk.h"
#include "platform/dos/host_folder.h"
