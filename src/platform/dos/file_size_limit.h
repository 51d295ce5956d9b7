#pragma once
// A write past the file-size limit (ulimit -f, prlimit --fsize) as an
// ordinary write error. By default the kernel ends the writer with SIGXFSZ,
// in the middle of a save, with no message and the temporary file of the
// replacement left behind. With the signal ignored the write fails with
// EFBIG instead, which the disk reports as a full disk (61): the old file
// stays whole and the temporary file goes.
namespace td::file_size_limit {

// Called once at the start of each program, before anything is written.
// The programs it starts get the default action back (the process runner
// resets every signal in the child), so a game behaves as it would from a
// shell.
void WriteErrorsInsteadOfSignal();

}  // namespace td::file_size_limit
