#include "solver/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace vardeko {

namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<long long> WholeNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12x", a leading blank, an empty text and an overflowing
  // value all give no result, hence the Trim in the callers.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> QuotaOverPeriod(std::string_view quota_text, std::string_view period_text) {
  const std::optional<long long> quota = WholeNumber(quota_text);
  const std::optional<long long> period = WholeNumber(period_text);
  // cgroup v1 writes -1 for an unlimited quota, which ends here as no quota; the test also keeps a
  // zero period out of the division.
  if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
  return static_cast<double>(*quota) / static_cast<double>(*period);
}

// The parts are views into text, which must outlive them. Neighbouring separators give empty
// parts, and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// Compares whole items, so "cpu" is not found in "cpuset,cpuacct".
bool ListHas(std::string_view comma_list, std::string_view item) {
  for (const std::string_view part : Split(comma_list, ','))
    if (part == item) return true;
  return false;
}

// mountinfo writes blanks and backslashes in paths as octal escapes.
std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto octal = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '7'; };
    // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank. A backslash without three octal digits after
    // it is copied as it is.
    if (text[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      out += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The folder of a cgroup path inside a mount of its hierarchy, then each
// parent up to the mount point.
void AddFolders(const std::string& mount_point, const std::string& mount_root, std::string_view cgroup_path,
                bool v2, std::vector<CpuCgroupFolder>& folders) {
  std::string relative;
  // The slash test below keeps a mount root "/a" from matching the path "/ab".
  if (mount_root == "/") {
    relative = cgroup_path;
  } else if (cgroup_path.substr(0, mount_root.size()) == mount_root &&
             (cgroup_path.size() == mount_root.size() || cgroup_path[mount_root.size()] == '/')) {
    relative = cgroup_path.substr(mount_root.size());
  }
  // Otherwise the process's cgroup lies outside what is mounted: only the
  // mount point's own quota can be seen.
  while (!relative.empty() && relative.back() == '/') relative.pop_back();
  // For mount point "/m" and relative "/a/b" this adds "/m/a/b", "/m/a" and "/m". Parents count
  // because a quota on one also limits the groups below it.
  for (;;) {
    folders.push_back({mount_point + relative, v2});
    if (relative.empty()) return;
    // relative starts with a slash whenever it is not empty, since CpuCgroupFolders accepts only
    // such paths, so rfind always finds one.
    relative.resize(relative.rfind('/'));
  }
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<double> QuotaOf(const CpuCgroupFolder& folder) {
  if (folder.v2) {
    const std::string text = ReadWholeFile(folder.path + "/cpu.max");
    return text.empty() ? std::nullopt : CpusFromCpuMax(text);
  }
  const std::string quota = ReadWholeFile(folder.path + "/cpu.cfs_quota_us");
  const std::string period = ReadWholeFile(folder.path + "/cpu.cfs_period_us");
  return quota.empty() || period.empty() ? std::nullopt : CpusFromCfsQuota(quota, period);
}

// The tightest quota over the process's cgroups. Read once: quotas are set
// when a container starts, and the files cost more than small counts.
std::optional<double> ProcessQuota() {
  const std::vector<CpuCgroupFolder> folders =
      CpuCgroupFolders(ReadWholeFile("/proc/self/cgroup"), ReadWholeFile("/proc/self/mountinfo"));
  std::optional<double> tightest;
  for (const CpuCgroupFolder& folder : folders) {
    const std::optional<double> quota = QuotaOf(folder);
    if (quota && (!tightest || *quota < *tightest)) tightest = quota;
  }
  return tightest;
}

int AffinityCpus() {
#ifdef __EMSCRIPTEN__
  // No affinity mask in WebAssembly: the browser says how many cores it has.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
#endif
  // A plain cpu_set_t holds 1024 CPUs; larger machines need a larger set.
  for (int cpus = CPU_SETSIZE; cpus <= (1 << 16); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (set == nullptr) break;
    const std::size_t size = CPU_ALLOC_SIZE(cpus);
    const int result = sched_getaffinity(0, size, set);
    const int count = result == 0 ? CPU_COUNT_S(size, set) : 0;
    const int error = errno;
    CPU_FREE(set);
    if (result == 0 && count > 0) return count;
    if (result != 0 && error != EINVAL) break;
  }
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

std::optional<double> CpusFromCpuMax(std::string_view cpu_max) {
  const std::vector<std::string_view> fields = Split(Trim(cpu_max), ' ');
  // "max 100000" means no limit, while "150000 100000" gives 1.5 CPUs.
  if (fields.size() != 2 || fields[0] == "max") return std::nullopt;
  return QuotaOverPeriod(fields[0], fields[1]);
}

std::optional<double> CpusFromCfsQuota(std::string_view quota_us, std::string_view period_us) {
  return QuotaOverPeriod(Trim(quota_us), Trim(period_us));
}

int ThreadsForQuota(double cpus) {
  // Written as a negation so that NaN also gives 1.
  if (!(cpus > 1)) return 1;
  // Converting a double beyond the range of int is undefined, so large values stop here.
  if (cpus >= INT_MAX) return INT_MAX;
  // 1.5 CPUs give 2 threads. The small subtraction keeps a rounding error such as 2.0000000001
  // from giving 3.
  return static_cast<int>(std::ceil(cpus - 1e-9));
}

std::vector<CpuCgroupFolder> CpuCgroupFolders(std::string_view proc_cgroup, std::string_view mountinfo) {
  // The process's cgroup path in the v2 hierarchy and in v1's cpu one.
  std::optional<std::string_view> v2_path;
  std::optional<std::string_view> v1_path;
  for (const std::string_view line : Split(proc_cgroup, '\n')) {
    const std::size_t first = line.find(':');
    // Only the first two colons separate fields, so a path may contain colons itself.
    const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos) continue;
    const std::string_view controllers = line.substr(first + 1, second - first - 1);
    const std::string_view path = Trim(line.substr(second + 1));
    if (path.empty() || path.front() != '/') continue;
    // "0::/x" is the v2 entry, and "4:cpu,cpuacct:/x" is one for v1.
    if (line.substr(0, first) == "0" && controllers.empty()) v2_path = path;
    else if (ListHas(controllers, "cpu")) v1_path = path;
  }

  std::vector<CpuCgroupFolder> folders;
  for (const std::string_view line : Split(mountinfo, '\n')) {
    // ID PARENT MAJOR:MINOR ROOT MOUNT-POINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER-OPTIONS
    const std::vector<std::string_view> fields = Split(Trim(line), ' ');
    const auto dash = std::find(fields.begin(), fields.end(), "-");
    // The optional fields vary in number, so the type is located from the dash: at least six
    // fields must precede it, and three must follow for dash[1] and dash[3] to exist.
    if (fields.size() < 5 || std::distance(fields.begin(), dash) < 6 || std::distance(dash, fields.end()) < 4)
      continue;
    const std::string_view type = dash[1];
    const std::string root = Unescape(fields[3]);
    const std::string mount_point = Unescape(fields[4]);
    if (type == "cgroup2" && v2_path) AddFolders(mount_point, root, *v2_path, true, folders);
    else if (type == "cgroup" && v1_path && ListHas(dash[3], "cpu"))
      AddFolders(mount_point, root, *v1_path, false, folders);
  }
  return folders;
}

int UsableCpus() {
  // A static local is initialised once, even when several threads make the first call together.
  static const std::optional<double> quota = ProcessQuota();
  const int cpus = AffinityCpus();
  // With 8 CPUs allowed and a quota of 2.5, the result is 3.
  return quota ? std::min(cpus, ThreadsForQuota(*quota)) : cpus;
}

}  // namespace vardeko
