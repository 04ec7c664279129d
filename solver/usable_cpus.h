#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardeko {

// How many threads this process can keep busy: the CPUs its affinity mask
// allows (taskset, a container's cpuset), capped by its cgroup's CPU quota
// where one is set. At least 1. The default of every solver that runs
// threads, since one thread per core of the machine oversubscribes a
// pinned or throttled process many times over.
int UsableCpus();

// The pieces of UsableCpus that read text, kept pure for testing.

// The CPUs a cgroup v2 `cpu.max` file ("QUOTA PERIOD", QUOTA "max" when
// unlimited) grants; nothing when unlimited or unreadable.
std::optional<double> CpusFromCpuMax(std::string_view cpu_max);

// The same for cgroup v1's `cpu.cfs_quota_us` and `cpu.cfs_period_us`
// (a quota of -1 means unlimited).
std::optional<double> CpusFromCfsQuota(std::string_view quota_us, std::string_view period_us);

// Threads for a quota of CPUs: a part-used CPU still runs a thread.
int ThreadsForQuota(double cpus);

// A cgroup folder that may hold a CPU quota, with the version of its files.
struct CpuCgroupFolder {
  std::string path;
  bool v2 = false;
  bool operator==(const CpuCgroupFolder&) const = default;
};

// The process's CPU cgroup folders, from /proc/self/cgroup and
// /proc/self/mountinfo: for each mounted hierarchy that controls the CPU
// (cgroup2, or cgroup v1 with the cpu controller), the folder of the
// process's cgroup followed by its ancestors up to the mount point, since
// a parent's quota limits its children too.
std::vector<CpuCgroupFolder> CpuCgroupFolders(std::string_view proc_cgroup, std::string_view mountinfo);

}  // namespace vardeko
