/*
 * Checks how a thread count is derived from the CPU limits that Linux puts on a process: cgroup
 * quotas and the affinity mask. The quota parsers and the folder lookup take file contents as
 * strings, so their tests run on fixed text and need no particular cgroup setup. The last two
 * tests call UsableCpus on the real machine, so they can assert only bounds, or the result of a
 * mask they set themselves.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "solver/usable_cpus.h"

namespace vardeko {
namespace {

TEST(UsableCpus, QuotaFiles) {
  struct Case {
    const char* quota;   // cpu.max, or cpu.cfs_quota_us
    const char* period;  // nullptr for cpu.max, else cpu.cfs_period_us
    // nullopt stands for no limit ("max", or -1 in the two-file form) and also for text that gives
    // no usable ratio: a zero quota or period, a missing or third number, or an exponent.
    std::optional<double> cpus;
  };
  const Case cases[] = {
      {"max 100000\n", nullptr, std::nullopt},
      {"150000 100000\n", nullptr, 1.5},
      {"200000 100000", nullptr, 2.0},
      {"50000 100000\n", nullptr, 0.5},
      {"0 100000\n", nullptr, std::nullopt},
      {"100000 0\n", nullptr, std::nullopt},
      {"100000\n", nullptr, std::nullopt},
      {"100000 100000 7\n", nullptr, std::nullopt},
      {"1e5 100000\n", nullptr, std::nullopt},
      {"", nullptr, std::nullopt},
      {"-1\n", "100000\n", std::nullopt},
      {"250000\n", "100000\n", 2.5},
      {"100000\n", "100000\n", 1.0},
      {"-5\n", "100000\n", std::nullopt},
      {"400000\n", "\n", std::nullopt},
      {"lots\n", "100000\n", std::nullopt},
  };
  for (const Case& test : cases) {
    const std::optional<double> cpus =
        test.period ? CpusFromCfsQuota(test.quota, test.period) : CpusFromCpuMax(test.quota);
    // Exact comparison of doubles works because the expected quotients have exact binary forms:
    // 250000 / 100000 is 2.5.
    EXPECT_EQ(cpus, test.cpus) << "'" << test.quota << "' '" << (test.period ? test.period : "") << "'";
  }
}

TEST(UsableCpus, ThreadsForAQuotaRoundUp) {
  // A quarter of a CPU still has to give one thread, never zero.
  EXPECT_EQ(ThreadsForQuota(0.25), 1);
  EXPECT_EQ(ThreadsForQuota(1.0), 1);
  EXPECT_EQ(ThreadsForQuota(1.5), 2);
  EXPECT_EQ(ThreadsForQuota(4.0), 4);
  // A quota beyond the range of int stops at the largest int, since converting such a double
  // directly would be undefined.
  EXPECT_EQ(ThreadsForQuota(1e12), 2147483647);
}

TEST(UsableCpus, CgroupFolders) {
  struct Case {
    const char* name;
    const char* proc_cgroup;
    const char* mountinfo;
    // Order matters, as the results are compared by index: the process's own cgroup comes first,
    // then each ancestor up to the mount point. In the first case app.scope precedes user.slice,
    // which precedes /sys/fs/cgroup.
    std::vector<CpuCgroupFolder> folders;
  };
  const Case cases[] = {
      {"v2 only, nested cgroup: the cgroup and its ancestors",
       "0::/user.slice/app.scope\n",
       "24 30 0:22 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n"
       "30 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n",
       {{"/sys/fs/cgroup/user.slice/app.scope", true},
        {"/sys/fs/cgroup/user.slice", true},
        {"/sys/fs/cgroup", true}}},
      {"v2 in a container: its own cgroup is the mount's root",
       "0::/\n",
       "600 590 0:30 / /sys/fs/cgroup ro,nosuid - cgroup2 cgroup rw\n",
       {{"/sys/fs/cgroup", true}}},
      {"v1 with the cpu controller, bind-mounted container root",
       "12:pids:/docker/abc\n4:cpu,cpuacct:/docker/abc\n1:name=systemd:/docker/abc\n",
       "700 690 0:40 /docker/abc /sys/fs/cgroup/cpu,cpuacct ro,nosuid shared:9 - cgroup cgroup rw,cpu,cpuacct\n"
       "701 690 0:41 /docker/abc /sys/fs/cgroup/pids ro,nosuid - cgroup cgroup rw,pids\n",
       {{"/sys/fs/cgroup/cpu,cpuacct", false}}},
      {"hybrid: v1 cpu and an empty v2 hierarchy",
       "4:cpu:/\n0::/\n",
       "40 35 0:35 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
       "41 35 0:36 / /sys/fs/cgroup/cpuacct rw,relatime - cgroup cgroup rw,cpuacct\n"
       "42 35 0:37 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n",
       {{"/sys/fs/cgroup/cpu", false}, {"/sys/fs/cgroup/unified", true}}},
      {"escaped blank in a mount point, trailing slash in the path",
       "0::/a/\n",
       "50 1 0:50 / /mnt/my\\040cgroups rw - cgroup2 none rw\n",
       {{"/mnt/my cgroups/a", true}, {"/mnt/my cgroups", true}}},
      {"cgroup outside the mounted part: only the mount point",
       "0::/elsewhere/x\n",
       "60 1 0:60 /container /sys/fs/cgroup rw - cgroup2 none rw\n",
       {{"/sys/fs/cgroup", true}}},
      {"no cgroup lines, or garbage",
       "garbage\n::\n",
       "24 30 0:22 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\nnonsense line\n- - -\n",
       {}},
  };
  for (const Case& test : cases) {
    const std::vector<CpuCgroupFolder> folders = CpuCgroupFolders(test.proc_cgroup, test.mountinfo);
    // Stops here on a mismatch, because the loop below uses one size to index both vectors.
    ASSERT_EQ(folders.size(), test.folders.size()) << test.name;
    for (std::size_t i = 0; i < folders.size(); ++i) {
      EXPECT_EQ(folders[i].path, test.folders[i].path) << test.name;
      EXPECT_EQ(folders[i].v2, test.folders[i].v2) << test.name;
    }
  }
}

TEST(UsableCpus, AtLeastOneAndNoMoreThanTheMachine) {
  const int cpus = UsableCpus();
  EXPECT_GE(cpus, 1);
  const unsigned machine = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the count is unknown, and then there is no upper bound
  // to check.
  if (machine > 0) {
    EXPECT_LE(cpus, static_cast<int>(machine));
  }
}

TEST(UsableCpus, FollowTheAffinityMask) {
  // A thread pinned to one CPU, as under taskset -c: one thread is usable.
  int pinned = -1;
  // The mask is narrowed in a thread of its own: pid 0 means the calling thread, so the test's
  // main thread keeps its mask. The join makes the write to pinned visible before it is read.
  std::thread([&pinned] {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Returning early leaves pinned at -1, so a failed call fails the test.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return;
    // Takes the first CPU already allowed, since CPU 0 may be outside the mask: with CPUs 2 and 3
    // allowed, it picks 2.
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &set)) ++first;
    CPU_ZERO(&set);
    CPU_SET(first, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) return;
    pinned = UsableCpus();
  }).join();
  EXPECT_EQ(pinned, 1);
}

}  // namespace
}  // namespace vardeko
