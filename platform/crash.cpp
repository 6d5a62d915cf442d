#include "platform/crash.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

const int kCrashSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// Big enough for the forked report writer, which runs on it as well.
constexpr size_t kAltStackSize = 256 * 1024;

PlatCrashHandler g_handler;
std::atomic<int> g_owner_tid{0};
PlatCrashInfo g_info;  // filled by the one thread that handles a crash

void context_registers(const void *uctx, PlatCrashInfo *info) {
  const ucontext_t *uc = static_cast<const ucontext_t *>(uctx);
  if (!uc) return;
#if defined(__x86_64__)
  info->pc = uintptr_t(uc->uc_mcontext.gregs[REG_RIP]);
  info->sp = uintptr_t(uc->uc_mcontext.gregs[REG_RSP]);
  info->fp = uintptr_t(uc->uc_mcontext.gregs[REG_RBP]);
  if (info->signo == SIGSEGV || info->signo == SIGBUS) {
    // Page-fault error code: bit 1 a write, bit 4 an instruction fetch.
    const uint64_t err = uint64_t(uc->uc_mcontext.gregs[REG_ERR]);
    info->access = (err & 16) ? kPlatAccessExecute : (err & 2) ? kPlatAccessWrite : kPlatAccessRead;
  }
#elif defined(__aarch64__)
  info->pc = uintptr_t(uc->uc_mcontext.pc);
  info->sp = uintptr_t(uc->uc_mcontext.sp);
  info->fp = uintptr_t(uc->uc_mcontext.regs[29]);
#endif
}

void on_crash_signal(int signo, siginfo_t *si, void *uctx) {
  const int tid = int(syscall(SYS_gettid));
  int expected = 0;
  if (!g_owner_tid.compare_exchange_strong(expected, tid)) {
    if (expected == tid) _exit(128 + signo);  // the handler itself faulted
    // Another thread is writing the report; the process ends when it is done.
    for (;;) pause();
  }
  PlatCrashInfo *info = &g_info;
  info->signo = signo;
  info->code = si ? si->si_code : 0;
  info->fault_addr = si ? uintptr_t(si->si_addr) : 0;
  info->access = kPlatAccessUnknown;
  context_registers(uctx, info);
  info->tid = tid;
  prctl(PR_GET_NAME, info->thread_name, 0, 0, 0);
  info->thread_name[sizeof info->thread_name - 1] = 0;
  // The backtrace starts in this handler; keep it from the faulting instruction on.
  void *raw[kPlatCrashMaxFrames + 8];
  int n = backtrace(raw, kPlatCrashMaxFrames + 8);
  int first = 0;
  for (int i = 0; i < n; i++) {
    if (uintptr_t(raw[i]) == info->pc) {
      first = i;
      break;
    }
  }
  info->frame_count = 0;
  for (int i = first; i < n && info->frame_count < kPlatCrashMaxFrames; i++)
    info->frames[info->frame_count++] = raw[i];
  if (g_handler) g_handler(info);
  _exit(128 + signo);
}

size_t udec_digits(uint64_t v, char *out) {
  char tmp[24];
  size_t n = 0;
  do {
    tmp[n++] = char('0' + v % 10);
    v /= 10;
  } while (v);
  for (size_t i = 0; i < n; i++) out[i] = tmp[n - 1 - i];
  return n;
}

}  // namespace

namespace {
// The calling thread's own alternate stack, taken down when the thread ends.
struct AltStack {
  void *mem = nullptr;
  ~AltStack() {
    if (!mem) return;
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    free(mem);
  }
};
thread_local AltStack t_alt_stack;
}  // namespace

void plat_crash_thread_init() {
  // An alternate stack someone else installed (a sanitizer's, for one) stays:
  // its owner frees it when the thread ends.
  stack_t current;
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  void *mem = malloc(kAltStackSize);
  if (!mem) return;
  stack_t ss{};
  ss.ss_sp = mem;
  ss.ss_size = kAltStackSize;
  if (sigaltstack(&ss, nullptr) != 0) {
    free(mem);
    return;
  }
  t_alt_stack.mem = mem;
}

bool plat_crash_install(PlatCrashHandler handler) {
  g_handler = handler;
  // The first backtrace loads the unwinder, which must not happen in a handler.
  void *warm[4];
  backtrace(warm, 4);
  plat_crash_thread_init();
  struct sigaction sa {};
  sa.sa_sigaction = on_crash_signal;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  bool ok = true;
  for (int s : kCrashSignals) ok = sigaction(s, &sa, nullptr) == 0 && ok;
  return ok;
}

void plat_crash_restore_defaults() {
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  for (int s : kCrashSignals) sigaction(s, &sa, nullptr);
}

int plat_thread_id() {
  return int(syscall(SYS_gettid));
}

void plat_thread_name(char *buf, size_t size) {
  if (!buf || size == 0) return;
  char name[17] = {};
  prctl(PR_GET_NAME, name, 0, 0, 0);
  snprintf(buf, size, "%s", name);
}

void plat_set_thread_name(const char *name) {
  char cut[16];
  snprintf(cut, sizeof cut, "%s", name ? name : "");
  pthread_setname_np(pthread_self(), cut);
}

int plat_backtrace(void **frames, int max) {
  return max > 0 ? backtrace(frames, max) : 0;
}

namespace {

// The symbol table of one mapped ELF file, kept mapped once looked at: the
// program's own functions are not in the dynamic symbol table dladdr reads.
struct ElfImage {
  std::string path;
  const uint8_t *data = nullptr;
  size_t size = 0;
};

const ElfImage *elf_image(const char *path) {
  static ElfImage images[8];
  static int used = 0;
  for (int i = 0; i < used; i++)
    if (images[i].path == path) return images[i].data ? &images[i] : nullptr;
  if (used == 8) return nullptr;
  ElfImage &img = images[used++];
  img.path = path;
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) == 0 && st.st_size > 0) {
    void *m = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (m != MAP_FAILED) {
      img.data = static_cast<const uint8_t *>(m);
      img.size = size_t(st.st_size);
    }
  }
  close(fd);
  return img.data ? &img : nullptr;
}

// Name of the function symbol of the file's symbol table that covers address
// (file-relative for position-independent images), or null.
const char *elf_function_at(const ElfImage &img, uint64_t pc, uint64_t base) {
  if (img.size < sizeof(Elf64_Ehdr)) return nullptr;
  const Elf64_Ehdr *eh = reinterpret_cast<const Elf64_Ehdr *>(img.data);
  if (memcmp(eh->e_ident, ELFMAG, SELFMAG) != 0 || eh->e_ident[EI_CLASS] != ELFCLASS64)
    return nullptr;
  const uint64_t addr = eh->e_type == ET_DYN ? pc - base : pc;
  if (eh->e_shoff == 0 || eh->e_shentsize != sizeof(Elf64_Shdr) ||
      eh->e_shoff + uint64_t(eh->e_shnum) * sizeof(Elf64_Shdr) > img.size)
    return nullptr;
  const Elf64_Shdr *sh = reinterpret_cast<const Elf64_Shdr *>(img.data + eh->e_shoff);
  for (unsigned i = 0; i < eh->e_shnum; i++) {
    if (sh[i].sh_type != SHT_SYMTAB || sh[i].sh_link >= eh->e_shnum) continue;
    const Elf64_Shdr &strs = sh[sh[i].sh_link];
    if (sh[i].sh_offset + sh[i].sh_size > img.size || strs.sh_offset + strs.sh_size > img.size)
      return nullptr;
    const Elf64_Sym *syms = reinterpret_cast<const Elf64_Sym *>(img.data + sh[i].sh_offset);
    const size_t count = sh[i].sh_size / sizeof(Elf64_Sym);
    for (size_t k = 0; k < count; k++) {
      const Elf64_Sym &sym = syms[k];
      if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_value == 0) continue;
      if (addr < sym.st_value || addr >= sym.st_value + (sym.st_size ? sym.st_size : 1)) continue;
      if (sym.st_name >= strs.sh_size) return nullptr;
      const char *name = reinterpret_cast<const char *>(img.data + strs.sh_offset + sym.st_name);
      if (!memchr(name, 0, strs.sh_size - sym.st_name)) return nullptr;
      return name;
    }
  }
  return nullptr;
}

}  // namespace

void plat_symbol_name(const void *pc, char *buf, size_t size) {
  if (!buf || size == 0) return;
  snprintf(buf, size, "?");
  Dl_info di{};
  if (!dladdr(pc, &di)) return;
  const char *name = di.dli_sname;
  if (!name && di.dli_fname) {
    // The main program is listed under its command name (empty or relative to
    // a directory the process may have left); its file is /proc/self/exe.
    const char *file = di.dli_fname[0] == '/' ? di.dli_fname : "/proc/self/exe";
    if (const ElfImage *img = elf_image(file))
      name = elf_function_at(*img, uint64_t(uintptr_t(pc)), uint64_t(uintptr_t(di.dli_fbase)));
  }
  if (!name) return;
  int status = 0;
  char *demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  snprintf(buf, size, "%s", status == 0 && demangled ? demangled : name);
  free(demangled);
}

PlatSafeText &PlatSafeText::str(const char *s) {
  if (!s) s = "(null)";
  while (*s && len < sizeof data) data[len++] = *s++;
  return *this;
}

PlatSafeText &PlatSafeText::udec(uint64_t v) {
  char tmp[24];
  size_t n = udec_digits(v, tmp);
  for (size_t i = 0; i < n && len < sizeof data; i++) data[len++] = tmp[i];
  return *this;
}

PlatSafeText &PlatSafeText::dec(int64_t v) {
  if (v < 0) {
    str("-");
    return udec(uint64_t(0) - uint64_t(v));
  }
  return udec(uint64_t(v));
}

PlatSafeText &PlatSafeText::hex(uint64_t v, int digits, bool upper) {
  const char *set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char tmp[16];
  int n = 0;
  do {
    tmp[n++] = set[v & 15];
    v >>= 4;
  } while (v && n < 16);
  while (n < digits && n < 16) tmp[n++] = '0';
  while (n > 0 && len < sizeof data) data[len++] = tmp[--n];
  return *this;
}

void PlatSafeText::write_to(int fd) {
  size_t off = 0;
  while (off < len) {
    ssize_t w = write(fd, data + off, len - off);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    off += size_t(w);
  }
  len = 0;
}

int plat_run_forked(void (*fn)(void *), void *arg, int timeout_ms) {
  // _Fork runs no fork handlers and takes no library locks.
  pid_t pid = _Fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    plat_crash_restore_defaults();
    alarm(unsigned(timeout_ms / 1000 + 2));  // a stuck helper ends itself as well
    fn(arg);
    _exit(0);
  }
  int status = 0;
  for (int waited = 0;; waited += 5) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0 && errno != EINTR) return -1;
    if (waited >= timeout_ms) break;
    timespec ts{0, 5 * 1000000L};
    nanosleep(&ts, nullptr);
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return -1;
}
