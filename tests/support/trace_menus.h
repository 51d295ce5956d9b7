#pragma once
// Every menu the real program opens, as tarndeck's main() wires them.
#include "program/run.h"

namespace td::test {

SubMenus TraceMenus();

}  // namespace td::test
