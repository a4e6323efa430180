// Test support for the asset manifest test: finds the packaged file names that game sources
// name in string literals, and matches printf patterns ("cone_%d.png") against file names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assets_test {

// String literals in C++ source text that end in .png, .jpg, .plist, .mp3, .ttf, .json or
// .atlas. Comments are skipped; escapes are decoded; raw strings are read as written.
std::vector<std::string> fileNameLiterals(const std::string& source);

// The same, over every .cpp and .h file below `root`/`folder` for each folder that exists.
std::vector<std::string> fileNameLiteralsUnder(const std::filesystem::path& root,
                                               const std::vector<std::string>& folders);

// True when `name` is `literal`, or when `literal` is a printf pattern that can produce `name`
// (%d, %i, %u and widths like %02d stand for digits, %s for any text, %% for a percent sign).
bool literalNames(const std::string& literal, const std::string& name);

// The literals that name no file in `packaged` and are not among `writable` (files the game
// writes at run time, also compared as patterns).
std::vector<std::string> unpackagedNames(const std::vector<std::string>& literals,
                                         const std::vector<std::string>& packaged,
                                         const std::vector<std::string>& writable);

}  // namespace assets_test
