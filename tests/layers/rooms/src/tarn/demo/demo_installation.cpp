// The demo starting the menus' launcher.
#include "launcher/launcher_menus.h"
#include "tarn/common/outcome.h"
