// Test support: the golden job texts in testdata/jobtext.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadGoldenFile(const std::string& name)
{
    std::ifstream in(std::string(VESSA_TESTDATA_DIR) + "/jobtext/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
