#pragma once
// Every test program runs with a HOME of its own: HOME, each XDG base
// folder and less's history file point into a temporary folder made at its
// start and removed at its end, so that no test (nor any program it starts,
// a pager, a shell, DOSBox) reads or writes the user's own files there.
#include <string>
#include <vector>

namespace td::test {

// The settings pointed into `folder`, as the test programs set them.
const std::vector<std::string>& OwnHomeSettings();

// Points HOME, the XDG folders and LESSHISTFILE into `folder`, making the
// folders.
void KeepHomeIn(const std::string& folder);

}  // namespace td::test
