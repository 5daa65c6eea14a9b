// Run from a link to it in a folder of the test's own, where it keeps its files, so that it reads
// nothing of the environment it is given: records its arguments (one a line) in lp.log, a copy of
// the last one (the submitted file) in lp.log.data and its environment (each variable ended by a
// NUL) in lp.environment; exits with the number in lp.exit (0 when there is none), writing to stderr
// lp.message as it is, or "lp: printer is not accepting jobs", when that is not 0.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string self = argv[0];
    const std::string::size_type slash = self.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : self.substr(0, slash);
    {
        std::ofstream out(folder + "/lp.log");
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
    }
    if (argc > 1) {
        std::ofstream data(folder + "/lp.log.data", std::ios::binary);
        data << contents(argv[argc - 1]);
    }
    {
        std::ofstream environment(folder + "/lp.environment", std::ios::binary);
        for (char** entry = environ; *entry; ++entry)
            environment << *entry << '\0';
    }
    std::ifstream status(folder + "/lp.exit");
    int code = 0;
    status >> code;
    if (code != 0) {
        std::ifstream message(folder + "/lp.message", std::ios::binary);
        const std::string text = message ? contents(folder + "/lp.message") : std::string("lp: printer is not accepting jobs\n");
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
    return code;
}
