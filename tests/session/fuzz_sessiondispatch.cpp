// libFuzzer target for the session's reply dispatch (built with clang only): random replies,
// malformed frames and link reports in every session state; no crash, no sanitizer report.
#include "sessionfuzz.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static int qtArgc = 1;
    static char name[] = "fuzz_sessiondispatch";
    static char *qtArgv[] = {name, nullptr};
    (void)argc;
    (void)argv;
    static QCoreApplication app(qtArgc, qtArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fx4fuzz::RunSessionInput(data, size);
    return 0;
}
