// Files the hosts read whole (a PPD, a stored DEVMODE), with the reason in
// words when one cannot be used.
#pragma once

#include <cstddef>
#include <string>

// Reads the file into bytes.  A folder, an empty file, a file larger than
// maxSize or one that cannot be read is refused: error is the path and why
// ("...: The system cannot find the file specified. (error 2)").
bool ReadHostFile(const std::string& path, size_t maxSize, std::string& bytes, std::string& error);
