#include "platform/fs.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

PlatFileKind plat_file_kind(const std::string &path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return PlatFileKind::Missing;
  if (S_ISREG(st.st_mode)) return PlatFileKind::Regular;
  if (S_ISDIR(st.st_mode)) return PlatFileKind::Directory;
  return PlatFileKind::Other;
}

bool plat_is_regular_file(const std::string &path) {
  return plat_file_kind(path) == PlatFileKind::Regular;
}

bool plat_is_directory(const std::string &path) {
  return plat_file_kind(path) == PlatFileKind::Directory;
}

int64_t plat_file_size(const std::string &path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return int64_t(st.st_size);
}

int64_t plat_file_mtime(const std::string &path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return int64_t(st.st_mtime);
}

bool plat_read_file(const std::string &path, std::vector<uint8_t> &out, uint64_t maxBytes) {
  out.clear();
  // O_NONBLOCK: opening a named pipe would otherwise wait for a writer; the
  // fstat below then refuses anything but a regular file.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || uint64_t(st.st_size) > maxBytes) {
    close(fd);
    return false;
  }
  out.resize(size_t(st.st_size));
  size_t done = 0;
  while (done < out.size()) {
    ssize_t n = read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  close(fd);
  if (done != out.size()) {
    out.clear();
    return false;
  }
  return true;
}

static bool fsync_dir_of(const std::string &path) {
  std::string dir = plat_dirname(path);
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  fsync(fd);
  close(fd);
  return true;
}

bool plat_rename_replace(const std::string &from, const std::string &to) {
  if (rename(from.c_str(), to.c_str()) != 0) return false;
  fsync_dir_of(to);
  return true;
}

bool plat_write_file_atomic(const std::string &path, const void *data, size_t size,
                            bool keepBackup) {
  return plat_write_file_staged(path, data, size, keepBackup) == PlatWriteStage::Ok;
}

PlatWriteStage plat_write_whole_file(const std::string &path, const void *data, size_t size,
                                     PlatCreateMode mode, bool sync) {
  const int create = mode == PlatCreateMode::NewOnly ? O_EXCL | O_NOFOLLOW : O_TRUNC;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | create | O_CLOEXEC, 0644);
  if (fd < 0) return PlatWriteStage::Open;
  const uint8_t *p = static_cast<const uint8_t *>(data);
  size_t done = 0;
  bool ok = true;
  while (done < size) {
    ssize_t n = write(fd, p + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += size_t(n);
  }
  if (ok && sync && fsync(fd) != 0) ok = false;
  if (close(fd) != 0) ok = false;
  return ok ? PlatWriteStage::Ok : PlatWriteStage::Write;
}

PlatWriteStage plat_write_file_staged(const std::string &path, const void *data, size_t size,
                                      bool keepBackup) {
  const std::string tmp = path + ".tmp";
  const PlatWriteStage written =
      plat_write_whole_file(tmp, data, size, PlatCreateMode::Truncate, true);
  if (written == PlatWriteStage::Open) return written;
  if (written != PlatWriteStage::Ok) {
    unlink(tmp.c_str());
    return PlatWriteStage::Write;
  }
  if (keepBackup && plat_is_regular_file(path)) {
    const std::string bak = path + ".bak";
    // A hard link keeps the old file under its final name until the rename
    // below replaces it, so no moment exists without a complete file there.
    unlink(bak.c_str());
    if (link(path.c_str(), bak.c_str()) != 0) {
      std::vector<uint8_t> old;
      bool copied = false;
      if (plat_read_file(path, old)) {
        FILE *f = fopen(bak.c_str(), "wb");
        if (f) {
          copied = old.empty() || fwrite(old.data(), 1, old.size(), f) == old.size();
          if (fclose(f) != 0) copied = false;
        }
      }
      if (!copied) {
        unlink(tmp.c_str());
        return PlatWriteStage::Rotate;
      }
    }
  }
  if (!plat_rename_replace(tmp, path)) {
    unlink(tmp.c_str());
    return PlatWriteStage::Publish;
  }
  return PlatWriteStage::Ok;
}

bool plat_mkdir_p(const std::string &path) {
  if (path.empty()) return false;
  std::string cur;
  size_t i = 0;
  while (i <= path.size()) {
    size_t slash = path.find('/', i);
    if (slash == std::string::npos) slash = path.size();
    cur = path.substr(0, slash);
    if (!cur.empty() && !plat_is_directory(cur)) {
      if (mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    i = slash + 1;
  }
  return plat_is_directory(path);
}

bool plat_remove(const std::string &path) {
  return ::remove(path.c_str()) == 0;
}

bool plat_same_file(const std::string &a, const std::string &b) {
  struct stat sa, sb;
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string plat_path_join(const std::string &dir, const std::string &name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string plat_dirname(const std::string &path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string plat_basename(const std::string &path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
