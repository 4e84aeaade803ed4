// The desktop host's command line on hostile arguments: one argument a line
// of the input (a NUL ends an argument early, as it would in argv). Never a
// crash; a refusal says why in one line, and accepted options are in range.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments{"velmo"};
    std::string current;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == '\n') {
            arguments.push_back(current.c_str());  // argv holds C strings
            current.clear();
        } else {
            current += char(data[i]);
        }
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    HostOptions options;
    std::string error;
    if (!parseCommandLine(int(arguments.size()), argv.data(), options, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (options.width < 1 || options.height < 1 || options.width > 16384 || options.height > 16384 ||
        options.frames > 100000000u) {
        std::abort();
    }
    if (!options.language.empty() && options.language != "en" && options.language != "id" && options.language != "ja") {
        std::abort();
    }
    return 0;
}
