#pragma once
// The room left on the file system of a host folder, for a writer that
// checks before it starts rather than failing half-way.
#include <cstdint>
#include <optional>
#include <string>

namespace td::free_space {

// The bytes an ordinary user may still write there; none when the file
// system cannot tell.
std::optional<std::uint64_t> FreeBytes(const std::string& folder);

}  // namespace td::free_space
