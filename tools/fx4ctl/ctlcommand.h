// fx4ctl's subcommand table and the helpers every subcommand shares.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <span>

namespace fx4ctl {

// Exit codes: 0 success, 1 "differs", 2 usage or file error (also an overwrite without --force),
// 3 no unit, no answer or the line dropped, 4 refused by the unit; 128+N after signal N.
inline constexpr int kExitOk = 0;
inline constexpr int kExitDiffers = 1;
inline constexpr int kExitError = 2;
inline constexpr int kExitNoUnit = 3;
inline constexpr int kExitRefused = 4;

struct CtlCommand {
    const char *group;    // "preset", "unit"
    const char *name;     // "show", "new" ...
    const char *summary;  // one line for the command list
    // Runs with the arguments after the command words; returns the exit code.
    int (*run)(const QStringList &args);
};

// Every subcommand, in the order --help lists them. New commands are added here only.
std::span<const CtlCommand> Commands();

// Entry point behind main(): picks the command by its words and runs it.
int Dispatch(const QStringList &arguments);

// Prints "fx4ctl: message" to standard error (each line of it tidied) and returns kExitError.
int Fail(const QString &message);
// Writes text to standard output as UTF-8.
void Print(const QString &text);

// Parses the arguments of one command. On --help prints the help and returns kExitOk in *exitCode;
// on a usage error prints one line and returns kExitError; returns true to go on. `positional`
// names the expected positional arguments, all required.
bool ParseCommand(QCommandLineParser &parser, const CtlCommand &cmd, const QStringList &args,
                  const QStringList &positional, int *exitCode);

// The table entry of a command (for the parser's description).
const CtlCommand &CommandNamed(const char *group, const char *name);

}  // namespace fx4ctl
