// A launcher header that has std::filesystem through another header.
#pragma once
#include <string>

std::filesystem::path GameFolder();
