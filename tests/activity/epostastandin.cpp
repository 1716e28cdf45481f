// Stands in for the mail sender in the tests. It writes the arguments it was
// started with and everything it read from its standard input into a new
// file in the folder named by ICRA_MAIL_RECORDS, then ends:
//   line 1: the number of arguments N; lines 2..N+1: the arguments;
//   the rest: the standard input as read, up to its end.
// With ICRA_MAIL_FAIL set it then fails as the real sender does: that text
// on its standard error and a non-zero exit code.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#if defined(_WIN32)
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

int main(int argc, char* argv[])
{
    const char* folder = std::getenv("ICRA_MAIL_RECORDS");
    if (!folder)
        return 1;
    // Reads until the caller closes the channel.
    const std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const std::string name = std::string(folder) + "/run-" + std::to_string(getpid());
    {
        std::ofstream out(name + ".part", std::ios::binary);
        out << (argc - 1) << '\n';
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
        out << input;
    }
    // Whole records only: the test never sees a half-written one.
    if (std::rename((name + ".part").c_str(), (name + ".txt").c_str()) != 0)
        return 1;
    if (const char* failure = std::getenv("ICRA_MAIL_FAIL")) {
        std::fprintf(stderr, "ilk satır\n%s\n\n", failure);
        return 3;
    }
    return 0;
}
