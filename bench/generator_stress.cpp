// Runs many millions of generator exercises from varied seeds, in worker processes (the program's
// random generator is one per process), checks every one and reports the redraws of every loop.
//
//   kestrin1_generator_stress [exercises] [jobs] [builder exercises per type] [seconds allowed]
//
// The builders run on a window, one worker process for each type.

#include "app/kestrin1.h"
#include "builder_checks.h"

#include <QApplication>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <vector>

using namespace generator_checks;

// The tally is sent as raw bytes, so a member that owns heap memory, such as a std::string, would
// reach the parent as a pointer into another process.
static_assert(std::is_trivially_copyable_v<Tally>, "a tally travels through a pipe");

namespace {

// A block is the unit of seeding and of sharing out work. The default of 10,000,000 exercises
// makes 100 blocks.
constexpr std::uint64_t BlockSize = 100000;

// The seed depends on the job and block numbers alone, so a run with the same arguments repeats
// the same exercises. Another job count deals the blocks out differently and gives other seeds.
std::uint32_t blockSeed(int job, std::uint64_t block)
{
    // Spread over the whole seed space so that neighbouring blocks share nothing.
    std::uint64_t x = (std::uint64_t(job) << 32) ^ (block * 0x9E3779B97F4A7C15ull) ^ 0x5EEDu;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    return static_cast<std::uint32_t>(x);
}

// The parent's hold on one child: its process id, the read end of its pipe and a name for
// messages. It is good for one call of collect, which closes the pipe and reaps the process.
struct Worker
{
    pid_t pid = 0;
    int pipe = -1;
    const char *what = "";
};

// Runs `work` in a child process that sends its tally back; it is killed after `seconds`.
template <typename Work> Worker startWorker(const char *what, unsigned seconds, Work work)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The signal's default action ends the child, and collect recognises it by SIGALRM. A
        // value of 0 sets no alarm, so the worker then runs without a limit.
        alarm(seconds); // a redraw loop that never ends shows as a killed worker
        Tally tally;
        work(tally);
        const char *data = reinterpret_cast<const char *>(&tally);
        std::size_t left = sizeof tally;
        // A write may accept fewer bytes than offered, so the rest is sent until nothing is left.
        while (left > 0) {
            const ssize_t n = ::write(fds[1], data, left);
            if (n <= 0) {
                _exit(3);
            }
            data += n;
            left -= static_cast<std::size_t>(n);
        }
        // Unlike exit, _exit runs no exit handlers and flushes no stdio buffers, so output the
        // parent had buffered before the fork is not printed a second time.
        _exit(0);
    }
    ::close(fds[1]);
    // The parent's write end is closed by now, so the child holds the last one and the parent's
    // read meets end of file when the child ends, even if it was killed before sending anything.
    return {pid, fds[0], what};
}

bool collect(const Worker &worker, Tally &total)
{
    Tally tally;
    char *data = reinterpret_cast<char *>(&tally);
    std::size_t got = 0;
    // The pipe is drained before the wait. In the opposite order, a child blocked on a full pipe
    // and a parent waiting for its exit would hold each other up.
    while (got < sizeof tally) {
        const ssize_t n = ::read(worker.pipe, data + got, sizeof tally - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(worker.pipe);
    int status = 0;
    waitpid(worker.pid, &status, 0);
    // A tally counts only if it arrived whole and the child exited normally with status 0.
    // Otherwise nothing of it is merged, and the totals leave that worker out.
    if (got != sizeof tally || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("worker %s did not finish (%s)\n", worker.what,
                    WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM
                        ? "time limit: a redraw loop may not end"
                        : "crashed or failed");
        return false;
    }
    total.merge(tally);
    return true;
}

void report(const Tally &t, double seconds, int jobs)
{
    std::printf("\nexercises checked: %llu in %.1f s with %d worker processes (%.2f M/s in all)\n",
                static_cast<unsigned long long>(t.exercises), seconds, jobs,
                t.exercises / seconds / 1e6);
    std::printf("\n%-52s %12s %10s %8s\n", "redraw loop", "runs", "mean", "max");
    for (int i = 0; i < LoopCount; ++i) {
        // A loop that never ran shows a mean of 0 instead of dividing by zero.
        std::printf("%-52s %12llu %10.4f %8llu\n", LoopNames[i],
                    static_cast<unsigned long long>(t.loopRuns[i]),
                    t.loopRuns[i] ? double(t.redrawsTotal[i]) / t.loopRuns[i] : 0.0,
                    static_cast<unsigned long long>(t.redrawsMax[i]));
    }
    std::printf("\nobserved, variant 0 | variant 1:\n");
    // The names and the ranges are matched by position, so both arrays must change together.
    const char *names[] = {"alpha", "beta", "gamma", "AB", "AC"};
    const Range *ranges[] = {t.alpha, t.beta, t.gamma, t.hypotenuse, t.base};
    for (int i = 0; i < 5; ++i) {
        std::printf("  %-6s %8.3f .. %8.3f | %8.3f .. %8.3f\n", names[i], ranges[i][0].low,
                    ranges[i][0].high, ranges[i][1].low, ranges[i][1].high);
    }
    std::printf("  figure x %g .. %g, vertex B y %g .. %g\n", t.figureX.low, t.figureX.high,
                t.figureY.low, t.figureY.high);
    std::printf("  flat right triangles (type 0 kind 1, BC = 0): %llu\n",
                static_cast<unsigned long long>(t.flatRightTriangles));
    std::printf("\nfailures: %llu\n", static_cast<unsigned long long>(t.failures));
    if (t.failures) {
        std::printf("first: %s\n", t.firstFailure);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const std::uint64_t exercises = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
    // hardware_concurrency may return 0 when the number is unknown; the maximum keeps at least one
    // job.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const int jobs = argc > 2 ? std::atoi(argv[2]) : static_cast<int>(hardware);
    const std::uint64_t builderExercises = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20000;
    const unsigned seconds = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 1800;

    const auto start = std::chrono::steady_clock::now();
    std::vector<Worker> workers;
    // Rounded up, so a remainder gets a block of its own: 250,000 exercises make 3 blocks, the
    // last with 50,000.
    const std::uint64_t blocks = (exercises + BlockSize - 1) / BlockSize;
    for (int job = 0; job < jobs; ++job) {
        workers.push_back(startWorker("generators", seconds, [=](Tally &tally) {
            // Each job steps by the job count, so no block is done twice and the workers need no
            // coordination. With 4 jobs, job 1 takes blocks 1, 5, 9 and so on.
            for (std::uint64_t block = job; block < blocks; block += jobs) {
                const std::uint64_t n = std::min(BlockSize, exercises - block * BlockSize);
                runGeneratorExercises(blockSeed(job, block), n, tally);
            }
        }));
    }
    for (int type = 0; type < 5 && builderExercises > 0; ++type) {
        // A builder reaches the window's labels and figure, so its worker makes a window.
        workers.push_back(startWorker("builders", seconds, [=](Tally &tally) {
            // The platform has to be chosen before the QApplication is made. Qt starts only inside
            // the child, so the forking parent never holds any Qt state.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            // QApplication keeps references to the count and the argument array, so both are
            // locals declared before it and outlive it.
            int qtArgc = 1;
            char name[] = "kestrin1_generator_stress";
            char *qtArgv[] = {name, nullptr};
            QApplication application(qtArgc, qtArgv);
            TfKestrin window;
            // Job numbers -1 to -5 mark the builder types; generator jobs count up from 0.
            runBuilderExercises(window, type, blockSeed(-1 - type, 0), builderExercises, tally);
        }));
    }
    Tally total;
    bool finished = true;
    for (const Worker &worker : workers) {
        // collect stands on the left so that it still runs after an earlier worker failed. With
        // the operands swapped, the remaining children would be neither read nor reaped.
        finished = collect(worker, total) && finished;
    }
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report(total, elapsed, static_cast<int>(workers.size()));
    // Success needs every worker to finish and no check to fail, so a script can rely on the exit
    // status.
    return finished && total.failures == 0 ? 0 : 1;
}
