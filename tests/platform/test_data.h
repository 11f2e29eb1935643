#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The bytes of a fixture under tests/data (ctest points BREZLIN_TEST_DATA there).
inline std::string TestDataPath(const std::string& name) {
    const char* dir = std::getenv("BREZLIN_TEST_DATA");
    return std::string(dir ? dir : "tests/data") + "/" + name;
}

inline std::vector<std::uint8_t> ReadTestData(const std::string& name) {
    std::ifstream in(TestDataPath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
