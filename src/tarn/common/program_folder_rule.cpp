/*
 * Joins the header's names into one sentence, in the order the choices are tried, with the
 * fallback path in brackets.
 */
#include "tarn/common/program_folder_rule.h"

#include "install/file_names.h"

namespace td {

std::string ProgramFolderRule() {
  return std::string("$") + kProgramHomeVariable + ", else the current folder when it holds " + install::kMainMenuFile +
         ", else $" + kUserDataVariable + "/" + kProgramFolderName + " (~/" + kUserDataBelowHome + "/" +
         kProgramFolderName + " without " + kUserDataVariable + ")";
}

}  // namespace td
