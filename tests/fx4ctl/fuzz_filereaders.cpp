// libFuzzer target for the file readers (built with clang only): any bytes as a preset file, a
// whole-unit file, preset JSON, a frame trace or a venue file; no crash, no sanitizer report, no
// broken check.
#include "filefuzz.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static int qtArgc = 1;
    static char name[] = "fuzz_filereaders";
    static char *qtArgv[] = {name, nullptr};
    (void)argc;
    (void)argv;
    static QCoreApplication app(qtArgc, qtArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fx4fuzz::RunFileInput(data, size);
    return 0;
}
