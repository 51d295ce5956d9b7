#pragma once
// tarn import's usage line, shared by the import program's own help and
// tarn's command table, which may not include the import room itself.
namespace td {

// Its usage line after "tarn ", as tarn --help gives it too.
inline constexpr const char* kImportUsageLine =
    "import GAME SOURCE [--id ID] [--title TEXT] [--dry-run] [--program DIR]";

}  // namespace td
