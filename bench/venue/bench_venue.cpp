// Benchmark of fx4ctl on a venue: `unit backup --venue` of N simulated units served by one
// fx4-sim over loopback TCP at 9600 baud with both directions paced, all units at once. Per run:
// the wall time (and its ratio to one unit's), fx4ctl's CPU time and peak resident memory; the
// same with the last unit silent from the start, or falling silent in the middle of its backup,
// and then also when the last file of the other units was on disk.
#include "simvenue.h"
#include "venuefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

struct CtlRun {
    std::chrono::system_clock::time_point started;
    double wallS = 0;
    double userS = 0;
    double sysS = 0;
    long peakKb = 0;
    int code = -1;
};

// fx4ctl with these arguments, its output thrown away; its own CPU time and peak memory from
// wait4 (that of fx4ctl alone, not the simulator's).
CtlRun RunCtl(const QStringList &args)
{
    std::vector<QByteArray> store{QByteArrayLiteral(FX4CTL_PATH)};
    for (const QString &a : args)
        store.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : store)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    CtlRun run;
    run.started = std::chrono::system_clock::now();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0)
        return run;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.wallS = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.userS = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6;
    run.sysS = double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
    run.peakKb = usage.ru_maxrss;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Seconds from the start of the run to the newest file in the folder.
double LastFileS(const QString &folder, std::chrono::system_clock::time_point started)
{
    double last = 0;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        struct stat st {};
        if (::stat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &st) != 0)
            continue;
        const auto written = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
        last = std::max(last, std::chrono::duration<double>(written - started).count());
    }
    return last;
}

// The mean wall time of one unit's backup (the first case), for the ratio of the others.
double g_oneUnitWallS = 0;

// Frames a unit receives before it falls silent in the middle of its backup: the read-out (28),
// the header, and a few packets of the first preset.
constexpr int kSilentMidBackup = 36;

// Arguments: the number of units; how the last of them behaves: 0 answers, 1 never answers,
// 2 falls silent in the middle of its backup.
void BM_VenueBackup(benchmark::State &state)
{
    const int units = int(state.range(0));
    const int silentMode = int(state.range(1));
    const bool silent = silentMode != 0;
    QStringList options{QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("--pace-received")};
    if (silent)
        options << QStringLiteral("--unit") << QString::number(units) << QStringLiteral("--mute-after")
                << QString::number(silentMode == 1 ? 0 : kSilentMidBackup);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("venue.json"));
    const QString out = dir.filePath(QStringLiteral("backups"));
    const int expected = silent ? 3 : 0;
    double wall = 0, cpu = 0, user = 0, sys = 0, others = 0;
    long peakKb = 0;
    int runs = 0;
    for (auto _ : state) {
        // A fresh venue every run: a unit that fell silent stays so.
        SimVenue venue(units, options);
        if (!venue.Ok()) {
            state.SkipWithError("fx4-sim did not start");
            return;
        }
        fx4::Venue v;
        for (int k = 1; k <= units; ++k) {
            fx4::VenueRoom room;
            room.name = QStringLiteral("Room %1").arg(k, 2, 10, QLatin1Char('0'));
            room.host = venue.Host(k);
            room.port = venue.Port(k);
            v.rooms.append(room);
        }
        if (!fx4::WriteVenueFile(file, v).ok) {
            state.SkipWithError("cannot write the venue file");
            return;
        }
        QDir(out).removeRecursively();
        const CtlRun r = RunCtl({QStringLiteral("unit"), QStringLiteral("backup"), QStringLiteral("--venue"), file,
                                 QStringLiteral("--quiet"), out});
        if (r.code != expected) {
            state.SkipWithError("fx4ctl did not end as expected");
            return;
        }
        state.SetIterationTime(r.wallS);
        wall += r.wallS;
        user += r.userS;
        sys += r.sysS;
        cpu += r.userS + r.sysS;
        others += LastFileS(out, r.started);
        peakKb = std::max(peakKb, r.peakKb);
        ++runs;
    }
    const double meanWall = wall / std::max(runs, 1);
    if (units == 1 && !silent)
        g_oneUnitWallS = meanWall;
    if (g_oneUnitWallS > 0)
        state.counters["vs_one_unit"] = meanWall / g_oneUnitWallS;
    state.counters["cpu_s"] = cpu / std::max(runs, 1);
    state.counters["user_s"] = user / std::max(runs, 1);
    state.counters["sys_s"] = sys / std::max(runs, 1);
    state.counters["peak_MB"] = double(peakKb) / 1024.0;
    if (silent && units > 1)
        state.counters["others_done_s"] = others / std::max(runs, 1);
}
BENCHMARK(BM_VenueBackup)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({50, 0})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({50, 1})
    ->Args({1, 2})
    ->Args({10, 2})
    ->Args({50, 2})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
