/*
 * Creates and removes uniquely named temporary folders, and reads and writes whole files as raw
 * bytes.
 */
#include "support/TempDir.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <unistd.h>

namespace brillor::test {

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    std::random_device rd;
    std::ostringstream name;
    // The process id separates test programs running at once, the counter separates folders within
    // one process.
    name << "brillor-test-" << ::getpid() << '-' << counter++ << '-' << rd();
    path_ = std::filesystem::temp_directory_path() / name.str();
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir()
{
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string readFileBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::filesystem::path& p, const std::string& bytes)
{
    // A bare file name has an empty parent, which cannot be created.
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace brillor::test
