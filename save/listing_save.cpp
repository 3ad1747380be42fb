#include "listing_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace pitagoras {

namespace {

// A copy of the replaced file keeps its owner and group where the program
// may give them, and its mode.
int KeepOwnerAndMode(int fd, const struct stat& replaced) {
  if (fchown(fd, replaced.st_uid, replaced.st_gid) != 0 && errno != EPERM) return errno;
  return fchmod(fd, replaced.st_mode & 07777) == 0 ? 0 : errno;
}

}  // namespace

std::variant<ListingSave, SaveFailure> ListingSave::Start(const ResultList& list,
                                                          std::string target) {
  auto checked = SaveTarget::Check(target);
  if (const int* error = std::get_if<int>(&checked)) return SaveFailure{std::move(target), *error};
  SaveTarget& place = std::get<SaveTarget>(checked);
  UnfinishedFile file;
  int error = file.Open(place.folder());
  if (error == 0 && place.replaced()) error = KeepOwnerAndMode(file.fd(), *place.replaced());
  // The reserve finds a full disk now; where it can't be made, a write will.
  if (error == 0 && list.byte_size() > 0) {
    error = posix_fallocate(file.fd(), 0, static_cast<off_t>(list.byte_size()));
    if (error == EOPNOTSUPP) error = 0;
  }
  if (error != 0) return SaveFailure{std::move(target), error};
  return ListingSave(list, std::move(target), std::move(place), std::move(file));
}

bool ListingSave::Step() {
  if (error_ != 0 || synced_) return false;
  // The step after the last bytes syncs the file, which may take long.
  if (written_ == total_) {
    if (fsync(file_.fd()) != 0) Fail(errno);
    synced_ = true;
    return false;
  }
  std::size_t budget = kStepBytes;
  while (budget > 0 && written_ < total_) {
    const std::string_view piece = list_->piece(piece_);
    const std::size_t size = std::min(piece.size() - offset_, budget);
    const ssize_t done = write(file_.fd(), piece.data() + offset_, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
      return false;
    }
    const auto n = static_cast<std::size_t>(done);
    written_ += n;
    budget -= n;
    offset_ += n;
    if (offset_ == piece.size()) {
      ++piece_;
      offset_ = 0;
    }
  }
  return true;
}

std::optional<SaveFailure> ListingSave::Finish() {
  while (Step()) {
  }
  if (error_ == 0) {
    if (const int error = file_.Publish(place_.name().c_str())) Fail(error);
  }
  // The file is in place; syncing its folder makes the rename last.
  if (error_ == 0 && fsync(place_.folder()) != 0) Fail(errno);
  if (error_ != 0) return SaveFailure{target_, error_};
  return std::nullopt;
}

void ListingSave::Cancel() { Fail(ECANCELED); }

void ListingSave::Fail(int error) {
  if (error_ == 0) error_ = error;
  file_.Discard();
}

std::optional<SaveFailure> SaveListing(const ResultList& list, std::string target) {
  auto started = ListingSave::Start(list, std::move(target));
  if (auto* failure = std::get_if<SaveFailure>(&started)) return std::move(*failure);
  return std::get<ListingSave>(started).Finish();
}

}  // namespace pitagoras
