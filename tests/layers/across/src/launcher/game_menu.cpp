// A launcher file that reaches up into the editor.
#include "editor/file_editor.h"
#include "program/run.h"
