#include "editor/edit_operations.h"

namespace td {

EditOperations BuiltEditOperations() {
  EditOperations operations;
  return operations;
}

}  // namespace td
