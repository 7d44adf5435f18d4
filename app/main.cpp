#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Runtime.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "skirmish: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    engine::RuntimeOptions ro;
    ro.seed = options->seed;
    ro.headless = true;
    engine::Runtime runtime(ro);
    const std::int64_t frames = options->frames.value_or(600);
    for (std::int64_t i = 0; i < frames; ++i) runtime.StepFrame();
    std::printf("skirmish: ran %lld frames headless\n", static_cast<long long>(frames));
    return 0;
}
