#pragma once
// Whether a question can be put to someone: a command that is about to
// destroy asks first when a person can answer, and goes on as told when it
// runs in a script or a pipe.
namespace td {

// True when standard input is a terminal, so that a typed answer can come.
bool StandardInputIsTerminal();

}  // namespace td
