// The CPU test vectors: which folder a run uses and how its files are read.
// An environment variable names a folder; otherwise the full set beside the
// checkout is used when present, otherwise the subset carried in tests/data.
#pragma once
#include <string>
#include <vector>

#include "support/json.h"

// The folder for one vector set ("cpu65816" or "spc700"); env_name is the
// variable that overrides it.
std::string test_vector_dir(const char *env_name, const char *set);
// The vector files of a folder (".json" and gzip-compressed ".json.gz"),
// sorted by name; empty when the folder is missing or holds none.
std::vector<std::string> test_vector_files(const std::string &dir);
// Reads one vector file, decompressing ".gz" files.
bool test_vector_read(const std::string &path, JsonValue &out, std::string *error);
