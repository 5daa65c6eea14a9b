// Records argv (one per line) in $FAKE_LP_LOG and a copy of the last argument (the submitted file)
// in $FAKE_LP_LOG.data; exits with $FAKE_LP_EXIT (0 when unset), writing a message to stderr when
// that is not 0 ($FAKE_LP_MESSAGE when set).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    const char* log = std::getenv("FAKE_LP_LOG");
    if (log) {
        std::ofstream out(log);
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
        if (argc > 1) {
            std::ifstream in(argv[argc - 1], std::ios::binary);
            std::ofstream data(std::string(log) + ".data", std::ios::binary);
            data << std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    const char* status = std::getenv("FAKE_LP_EXIT");
    const int code = status ? std::atoi(status) : 0;
    const char* message = std::getenv("FAKE_LP_MESSAGE");
    if (code != 0)
        std::fprintf(stderr, "%s\n", message ? message : "lp: printer is not accepting jobs");
    return code;
}
