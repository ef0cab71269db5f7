/*
 * Times work inside this process and in child processes. Measure resets the kernel's peak figure
 * before the timed step and reads it after; RunChild starts a program, samples its memory from a
 * second thread and waits for its exit. Measure and MeasureChild repeat this and give the median
 * time with the highest peak of the runs. Processor time comes from /proc too: MarkCpu takes a
 * reading and CpuBetween subtracts two.
 */
#include "Harness.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace bench {

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

Memory ProcessMemory(pid_t pid) {
  std::ifstream in(pid ? "/proc/" + std::to_string(pid) + "/status" : std::string("/proc/self/status"));
  Memory m;
  std::string line;
  // The status file of a process that is gone, or has exited and waits to be reaped, yields
  // neither line, so both figures stay 0.
  while (std::getline(in, line)) {
    long long kb = 0;
    if (std::sscanf(line.c_str(), "VmRSS: %lld kB", &kb) == 1) m.rss = kb * 1024;
    if (std::sscanf(line.c_str(), "VmHWM: %lld kB", &kb) == 1) m.hwm = kb * 1024;
  }
  return m;
}

bool ResetPeak() {
  // Writing 5 to clear_refs sets the peak resident size back to the current one (Linux 4.0 on).
  const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, "5", 1) == 1;
  ::close(fd);
  return ok;
}

Sample Measure(int runs, const Steps& steps) {
  std::vector<double> times;
  Sample s;
  for (int i = 0; i < runs; ++i) {
    if (steps.prepare) steps.prepare();
    // After prepare and before the clock, so that neither the memory prepare used and gave back
    // nor the reset itself counts.
    ResetPeak();
    const auto start = Clock::now();
    steps.run();
    times.push_back(SecondsSince(start));
    // Read before finish, whose own memory must not raise the peak.
    s.peak = std::max(s.peak, ProcessMemory(0).hwm);
    if (steps.finish) steps.finish();
  }
  s.median = Median(times);
  return s;
}

pid_t Spawn(const Child& child) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, child.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The actions run in this order: standard error joins the file just opened as output, and a
  // relative output path is resolved before the change of directory.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (!child.dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, child.dir.c_str());

  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  for (const std::string& add : child.env) {
    const bool remove = add.find('=') == std::string::npos;
    // The name keeps its '=', so that "PATH=" does not also match a variable such as PATHEXT. An
    // entry "A=1" first removes the old A, then adds the new one; a bare "A" only removes.
    const std::string name = remove ? add + "=" : add.substr(0, add.find('=') + 1);
    std::erase_if(envStrings, [&](const std::string& s) { return s.starts_with(name); });
    if (!remove) envStrings.push_back(add);
  }
  std::vector<char*> envp, argv;
  // These pointers lead into the strings, so envStrings and args must not change from here until
  // the spawn.
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = child.argv;
  for (auto& s : args) argv.push_back(s.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

ChildResult RunChild(const Child& child) {
  ChildResult r;
  const auto start = Clock::now();
  const pid_t pid = Spawn(child);
  if (pid < 0) return r;
  // The child's peak is sampled from /proc while it runs: the kernel's ru_maxrss of a child
  // started by posix_spawn (a vfork) counts this process's own peak too.
  std::atomic<bool> done = false;
  std::atomic<long long> peak = 0;
  std::thread sampler([&] {
    while (!done) {
      // Only this thread writes the peak, so a separate load and store lose nothing; a reading of
      // 0 after the exit leaves the maximum as it was.
      peak = std::max(peak.load(), ProcessMemory(pid).hwm);
      Sleep(0.002);
    }
  });
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Taken before the join, which may wait out the sampler's last sleep.
  r.seconds = SecondsSince(start);
  done = true;
  sampler.join();
  r.maxRss = peak;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

Sample MeasureChild(int runs, const std::function<void()>& prepare, const Child& child, bool* allOk) {
  std::vector<double> times;
  Sample s;
  bool ok = true;
  for (int i = 0; i < runs; ++i) {
    if (prepare) prepare();
    const ChildResult r = RunChild(child);
    ok = ok && r.ok;
    times.push_back(r.seconds);
    s.peak = std::max(s.peak, r.maxRss);
  }
  if (allOk) *allOk = ok;
  s.median = Median(times);
  return s;
}

double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name in parentheses may hold spaces; the fields count from after its ')'.
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  // Skips the ')' and the space after it, so the first field read is number 3 of the line; 14 and
  // 15 are the user and system ticks.
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

CpuMark MarkCpu(pid_t pid) {
  CpuMark m;
  const std::string proc = "/proc/" + std::to_string(pid);
  std::error_code ec;
  double ns = 0;
  bool any = false;
  // With the error code, a missing task folder gives an empty loop instead of an exception, and
  // the fine figure stays negative.
  for (const auto& task : std::filesystem::directory_iterator(proc + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    unsigned long long run = 0;
    if (in >> run) ns += static_cast<double>(run), any = true;
  }
  if (any) m.fine = ns / 1e9;
  m.ticks = CpuSeconds(pid);
  return m;
}

double CpuBetween(const CpuMark& from, const CpuMark& to) {
  if (from.ticks < 0 || to.ticks < 0) return -1;
  const double ticks = to.ticks - from.ticks;
  if (from.fine < 0 || to.fine < 0) return ticks;
  const double fine = to.fine - from.fine;
  const double tick = 1.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
  // With ticks of 10 ms, 1.05 s by ticks against 1.00 s fine exceeds the margin of 0.02 s and
  // wins; 1.01 s does not, and 1.00 s is returned. A thread that ended takes its run time out of
  // the later sum, so the fine difference can even fall below zero.
  return ticks > fine + 2 * tick ? ticks : std::max(fine, 0.0);
}

std::string FindProgram(const std::vector<std::string>& names) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  std::vector<std::string> folders;
  for (std::string d; std::getline(dirs, d, ':');) folders.push_back(d.empty() ? "." : d);
  // Names go in the outer loop: an earlier name in the last folder wins over a later name in the
  // first.
  for (const std::string& name : names)
    for (const std::string& folder : folders)
      if (::access((folder + "/" + name).c_str(), X_OK) == 0) return name;
  return "";
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

long long FileSize(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

}  // namespace bench
