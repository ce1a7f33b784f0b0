// What the package installs: programs without a library search path of their own, manual pages that
// name every option the programs accept, and fx4ctl's bash completion.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

struct Ran {
    int code = -1;
    QString out;
    QString err;
};

Ran RunProgram(const QString &program, const QStringList &args, const QString &dir = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    Ran r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("did not finish");
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString Bin(const char *program)
{
    return QStringLiteral(FX4_BIN_DIR "/") + QLatin1String(program);
}

// The entries of an ELF file's RPATH and RUNPATH (readelf prints them as "[a:b:c]").
QStringList SearchPathEntries(const QString &file)
{
    const Ran r = RunProgram(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral("-W"), file});
    QStringList entries;
    static const QRegularExpression line(QStringLiteral(R"(\((RPATH|RUNPATH)\)[^\[]*\[(.*)\])"));
    for (const QString &l : r.out.split(QLatin1Char('\n'))) {
        const auto m = line.match(l);
        if (m.hasMatch())
            entries += m.captured(2).split(QLatin1Char(':'));  // empty entries kept: they are the fault
    }
    return entries;
}

bool IsElf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("\x7f" "ELF", 4);
}

// The option names of a --help text: each -x and --name in the option column of its Options block.
QStringList HelpOptions(const QString &help)
{
    QStringList options;
    bool inOptions = false;
    static const QRegularExpression name(QStringLiteral(R"((?<![\w-])(--?[A-Za-z0-9][A-Za-z0-9-]*))"));
    for (const QString &line : help.split(QLatin1Char('\n'))) {
        if (line == QLatin1String("Options:")) {
            inOptions = true;
            continue;
        }
        if (line.trimmed().isEmpty() || !line.startsWith(QLatin1Char(' ')))
            inOptions = false;
        if (!inOptions || !line.startsWith(QLatin1String("  -")))
            continue;
        const QString column = line.mid(2).section(QStringLiteral("  "), 0, 0);
        for (auto it = name.globalMatch(column); it.hasNext();)
            options += it.next().captured(1);
    }
    return options;
}

// fx4ctl's commands as printed by its --help ("preset new", "response").
QStringList Fx4ctlCommands()
{
    const Ran r = RunProgram(Bin("fx4ctl"), {QStringLiteral("--help")});
    QStringList commands;
    bool in = false;
    for (const QString &line : r.out.split(QLatin1Char('\n'))) {
        if (line == QLatin1String("Commands:"))
            in = true;
        else if (in && line.isEmpty())
            break;
        else if (in && line.startsWith(QLatin1String("  ")) && !line.startsWith(QLatin1String("   ")))
            commands += line.trimmed();
    }
    return commands;
}

QString CommandHelp(const QString &command)
{
    QStringList args = command.split(QLatin1Char(' '));
    args += QStringLiteral("--help");
    return RunProgram(Bin("fx4ctl"), args).out;
}

// A manual page as text: roff's hyphen, font and spacing escapes taken out, one section per
// heading (.SH and .SS), each keyed by its title.
struct Page {
    QString text;
    QMap<QString, QString> sections;
};

Page ReadPage(const QString &path)
{
    QFile f(path);
    Page page;
    if (!f.open(QIODevice::ReadOnly))
        return page;
    QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression font(QStringLiteral(R"(\\f[BIRP]|\\f\(..|\\[/,&])"));
    text.replace(QLatin1String("\\-"), QLatin1String("-")).replace(QLatin1String("\\ "), QLatin1String(" "));
    text.remove(font);
    page.text = text;
    QString title;
    static const QRegularExpression heading(QStringLiteral(R"re(^\.S[HS] "?([^"]*)"?$)re"));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const auto m = heading.match(line);
        if (m.hasMatch()) {
            title = m.captured(1);
            continue;
        }
        page.sections[title] += line + QLatin1Char('\n');
    }
    return page;
}

bool NamesOption(const QString &text, const QString &option)
{
    const QRegularExpression word(QStringLiteral("(?<![\\w-])") + QRegularExpression::escape(option)
                                  + QStringLiteral("(?![\\w-])"));
    return word.match(text).hasMatch();
}

QStringList OptionsNamedIn(const QString &text)
{
    static const QRegularExpression name(QStringLiteral(R"((?<![\w-])(--[a-z0-9][a-z0-9-]*))"));
    QStringList found;
    for (auto it = name.globalMatch(text); it.hasNext();)
        found += it.next().captured(1);
    return found;
}

QString PagePath(const char *program)
{
#ifdef FX4_MAN_DIR
    return QStringLiteral(FX4_MAN_DIR "/%1.1").arg(QLatin1String(program));
#else
    Q_UNUSED(program);
    return {};
#endif
}

#ifdef FX4_MAN_DIR
#define SKIP_WITHOUT_PAGES()
#else
#define SKIP_WITHOUT_PAGES() \
    GTEST_SKIP() << "no manual pages in this build (help2man not found, or a sanitizer build)"
#endif

// ---------------------------------------------------------------------------------------------
// Manual pages

// Every option a program's --help prints is in its page, and every option the page names is one the
// program takes (an option dropped from the program does not live on in hand-written text); the
// sections help cannot give are there; man reads the page without a warning.
TEST(ManualPages, EveryOptionOfTheHelpAndNoOther)
{
    SKIP_WITHOUT_PAGES();
    for (const char *program : {"fx4-editor", "fx4-sim", "fx4ctl"}) {
        SCOPED_TRACE(program);
        const Page page = ReadPage(PagePath(program));
        ASSERT_FALSE(page.text.isEmpty()) << qPrintable(PagePath(program));

        QStringList accepted = HelpOptions(RunProgram(Bin(program), {QStringLiteral("--help")}).out);
        if (QLatin1String(program) == QLatin1String("fx4ctl")) {
            const QStringList commands = Fx4ctlCommands();
            ASSERT_GE(commands.size(), 10);
            for (const QString &c : commands)
                accepted += HelpOptions(CommandHelp(c));
        } else {
            ASSERT_FALSE(accepted.isEmpty());
        }
        for (const QString &option : accepted)
            EXPECT_TRUE(NamesOption(page.text, option)) << "not in the page: " << qPrintable(option);
        for (const QString &option : OptionsNamedIn(page.text))
            EXPECT_TRUE(accepted.contains(option)) << "the page names an option the program does not take: "
                                                   << qPrintable(option);

        for (const char *section : {"NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "FILES", "EXAMPLES", "SEE ALSO"})
            EXPECT_TRUE(page.sections.contains(QLatin1String(section))) << "no section " << section;
        EXPECT_TRUE(page.sections.value(QStringLiteral("NAME")).startsWith(QLatin1String(program) + QLatin1String(" - ")))
            << qPrintable(page.sections.value(QStringLiteral("NAME")));

        if (QStandardPaths::findExecutable(QStringLiteral("man")).isEmpty())
            continue;
        const Ran man = RunProgram(QStringLiteral("man"), {QStringLiteral("--warnings"), QStringLiteral("-E"),
                                                            QStringLiteral("UTF-8"), QStringLiteral("-l"),
                                                            QStringLiteral("-Tutf8"), QStringLiteral("-Z"),
                                                            PagePath(program)});
        EXPECT_EQ(man.code, 0);
        EXPECT_EQ(man.err, QString()) << "man's warnings on the page";
    }
}

// fx4ctl's page has a subsection for every command, naming each option and argument of that
// command's own --help; each example uses only options its command takes.
TEST(ManualPages, Fx4ctlCommandsWithTheirOwnOptions)
{
    SKIP_WITHOUT_PAGES();
    const Page page = ReadPage(PagePath("fx4ctl"));
    ASSERT_FALSE(page.text.isEmpty());
    const QStringList commands = Fx4ctlCommands();
    ASSERT_GE(commands.size(), 10);
    QMap<QString, QStringList> optionsOf;
    for (const QString &command : commands) {
        SCOPED_TRACE(qPrintable(command));
        const QString help = CommandHelp(command);
        optionsOf[command] = HelpOptions(help);
        ASSERT_TRUE(page.sections.contains(command)) << "no subsection";
        const QString section = page.sections.value(command);
        for (const QString &option : optionsOf[command])
            EXPECT_TRUE(NamesOption(section, option)) << qPrintable(option);
        const QString usage = help.section(QLatin1Char('\n'), 0, 0);
        for (const QString &argument : usage.section(QStringLiteral("[options]"), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_TRUE(section.contains(argument)) << qPrintable(argument);
    }

    int examples = 0;
    for (const QString &line : page.sections.value(QStringLiteral("EXAMPLES")).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String(".B fx4ctl ")))
            continue;
        ++examples;
        const QStringList words = line.mid(3).split(QLatin1Char(' '));
        QString command = words.value(1);
        if (!commands.contains(command))
            command += QLatin1Char(' ') + words.value(2);
        ASSERT_TRUE(commands.contains(command)) << qPrintable(line);
        for (const QString &option : OptionsNamedIn(line))
            EXPECT_TRUE(optionsOf[command].contains(option)) << qPrintable(line) << ": " << qPrintable(option);
    }
    EXPECT_GE(examples, 3);
}

// ---------------------------------------------------------------------------------------------
// Library search paths

// An empty entry in RUNPATH (as in "::::") is the working directory to the loader: a library
// dropped in the folder a program is started from would be loaded. No executable of the build
// carries one, nor any other entry that is relative to where it is started.
TEST(LibrarySearchPath, BuildTreeHasNoEmptyOrRelativeEntries)
{
    QDirIterator it(QStringLiteral(FX4_BIN_DIR), QDir::Files | QDir::Executable);
    int checked = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        if (!IsElf(file))
            continue;
        ++checked;
        const QStringList entries = SearchPathEntries(file);
        bool relative = false;
        for (const QString &entry : entries)
            relative = relative || !(entry.startsWith(QLatin1Char('/')) || entry.startsWith(QLatin1String("$ORIGIN")));
        EXPECT_FALSE(relative) << qPrintable(QFileInfo(file).fileName()) << ": search path ["
                               << qPrintable(entries.join(QLatin1Char(':'))) << "]";
    }
    EXPECT_GE(checked, 3);
}

// The installed tree (cmake --install into a folder of its own): programs without RPATH or RUNPATH,
// the manual pages compressed in section 1, the completion where bash-completion loads it.
class InstalledTree : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const Ran r = RunProgram(QStringLiteral(FX4_CMAKE_COMMAND),
                                 {QStringLiteral("--install"), QStringLiteral(FX4_BUILD_DIR), QStringLiteral("--prefix"),
                                  s_dir->path()});
        s_installed = r.code == 0;
        s_log = r.out + r.err;
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_installed) << qPrintable(s_log); }
    static QString Path(const QString &relative) { return s_dir->path() + QLatin1Char('/') + relative; }

    static inline QTemporaryDir *s_dir = nullptr;
    static inline bool s_installed = false;
    static inline QString s_log;
};

TEST_F(InstalledTree, ProgramsCarryNoLibrarySearchPath)
{
    for (const char *program : {"fx4-editor", "fx4-sim", "fx4ctl"}) {
        const QString file = Path(QStringLiteral("bin/") + QLatin1String(program));
        ASSERT_TRUE(IsElf(file)) << program;
        EXPECT_EQ(SearchPathEntries(file), QStringList()) << program;
    }
}

TEST_F(InstalledTree, PagesAndCompletionWhereTheToolsLook)
{
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("share/bash-completion/completions/fx4ctl"))));
    SKIP_WITHOUT_PAGES();
    for (const char *program : {"fx4-editor", "fx4-sim", "fx4ctl"}) {
        const QString gz = Path(QStringLiteral("share/man/man1/%1.1.gz").arg(QLatin1String(program)));
        const Ran r = RunProgram(QStringLiteral("gzip"), {QStringLiteral("-dc"), gz});
        EXPECT_EQ(r.code, 0) << program;
        QFile page(PagePath(program));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_EQ(r.out.toUtf8(), page.readAll()) << program;
    }
}

// ---------------------------------------------------------------------------------------------
// bash completion

// Runs the completion the script registers for fx4ctl on the words given (the last is the one being
// completed), in `dir`, and returns what it offers.
QStringList Complete(const QStringList &words, const QString &dir)
{
    QString script = QStringLiteral(
        "source \"$1\" || exit 9\n"
        "registered=$(complete -p fx4ctl) || exit 8\n"
        "func=${registered#*-F }; func=${func%% *}\n"
        "shift; prog=$1; shift\n"
        "COMP_WORDS=(\"$prog\" \"$@\"); COMP_CWORD=$#\n"
        "COMP_LINE=\"${COMP_WORDS[*]}\"; COMP_POINT=${#COMP_LINE}\n"
        "\"$func\" \"$prog\" \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\"\n"
        "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
    QStringList args = {QStringLiteral("-c"), script, QStringLiteral("bash"), QStringLiteral(FX4_COMPLETION),
                        Bin("fx4ctl")};
    args += words;
    const Ran r = RunProgram(QStringLiteral("bash"), args, dir);
    EXPECT_EQ(r.code, 0) << qPrintable(r.err);
    QStringList offered = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    offered.sort();
    return offered;
}

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

QStringList Slots(bool factory)
{
    QStringList s;
    if (factory)
        s << "F01" << "F02" << "F03" << "F04";
    for (int i = 1; i <= 16; ++i)
        s << QStringLiteral("U%1").arg(i, 2, 10, QLatin1Char('0'));
    return s;
}

TEST(Completion, OffersWhatEachPlaceTakes)
{
    QTemporaryDir dir;
    for (const char *name : {"a.prs", "b.unt", "C.UNT", "notes.txt", "x.json", "plot.png"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));

    const struct {
        QStringList words;
        QStringList expected;
    } cases[] = {
        {{""}, {"preset", "response", "trace", "unit", "venue"}},
        {{"u"}, {"unit"}},
        {{"-"}, {"--help", "--version"}},
        {{"unit", "restore", "--w"}, {"--wait"}},
        {{"preset", "recall", ""}, Slots(true)},
        {{"preset", "store", ""}, Slots(false)},
        {{"unit", "extract", "x.unt", ""}, Slots(false)},
        {{"unit", "extract", ""}, {"C.UNT", "b.unt", "sub"}},
        {{"unit", "put", "x.unt", "U01", ""}, {"a.prs", "sub"}},
        {{"preset", "import-json", ""}, {"sub", "x.json"}},
        {{"preset", "import-json", "x.json", ""}, {"a.prs", "sub"}},
        {{"response", "a.prs", "--channel", ""}, {"centre", "effect", "main", "mic", "music", "sub"}},
        {{"response", "a.prs", "--channel", "=", "m"}, {"main", "mic", "music"}},
        {{"response", "a.prs", "--png", ""}, {"plot.png", "sub"}},
        {{"unit", "working-status", ""}, {"forget", "memorize", "u01"}},
        // an option's value is not an argument: the file is still the first one
        {{"unit", "restore", "--port", "x", "--quiet", ""}, {"C.UNT", "b.unt", "sub"}},
        {{"unit", "backup", "--host", "=", "h", ""}, {"C.UNT", "b.unt", "sub"}},
        {{"trace", "show", ""}, {"C.UNT", "a.prs", "b.unt", "notes.txt", "plot.png", "sub", "x.json"}},
        {{"unit", "info", ""}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.words.join(QLatin1Char(' '))));
        EXPECT_EQ(Complete(c.words, dir.path()), Sorted(c.expected));
    }

    // Commands of a group, and options of a command, as the program's help gives them.
    const QStringList unitCommands = Complete({"unit", ""}, dir.path());
    for (const char *c : {"backup", "restore", "extract", "levels", "--help"})
        EXPECT_TRUE(unitCommands.contains(QLatin1String(c))) << c;
    EXPECT_FALSE(unitCommands.contains(QStringLiteral("recall")));
    const QStringList backupOptions = Complete({"unit", "backup", "--"}, dir.path());
    EXPECT_EQ(backupOptions, Sorted(HelpOptions(CommandHelp(QStringLiteral("unit backup"))).filter(QStringLiteral("--"))));
    EXPECT_TRUE(backupOptions.contains(QStringLiteral("--force")));
}

}  // namespace
