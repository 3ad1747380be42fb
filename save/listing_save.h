// Saving the listing to a file, as careful editors save: the bytes go to a
// new file in the target's folder, synced, and only a complete file is
// renamed over the target; a failure or a cancel leaves the target and
// the folder as they were. Driven a step at a time, so that a window can
// show progress and offer to cancel between steps.
//
//   auto started = ListingSave::Start(list, target);
//   if (auto* failure = std::get_if<SaveFailure>(&started)) ... show it
//   auto& save = std::get<ListingSave>(started);
//   while (save.Step()) ... show save.written() of save.total()
//   if (auto failure = save.Finish()) ... show it
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "save_failure.h"
#include "save_target.h"
#include "store/result_list.h"
#include "unfinished_file.h"

namespace pitagoras {

class ListingSave {
 public:
  // Each step writes at most this much: little enough that a window kept
  // painted between steps stays quick to answer on a slow disk (0.1 s at
  // 10 MB/s), and more than enough for the disk to go at its speed.
  static constexpr std::size_t kStepBytes = std::size_t{1} << 20;

  // Checks the target (see SaveTarget), opens the new file beside the real
  // file and reserves its space, so that a full disk is found here. The
  // list must not change until the save is finished or cancelled.
  static std::variant<ListingSave, SaveFailure> Start(const ResultList& list, std::string target);

  ListingSave(ListingSave&&) noexcept = default;
  ListingSave& operator=(ListingSave&&) noexcept = default;
  // Cancels a save that was not finished.
  ~ListingSave() = default;

  // Writes the next step, or, once everything is written, syncs the file;
  // false when nothing is left to do, or the save failed (Finish says why).
  // A step may run on another thread than the rest, one at a time.
  bool Step();
  std::size_t written() const noexcept { return written_; }
  std::size_t total() const noexcept { return total_; }

  // Takes the steps that are left, renames the file over the target and
  // syncs the folder. The failure, if the save failed or was cancelled.
  std::optional<SaveFailure> Finish();

  // Removes the new file; the target stays as it was.
  void Cancel();

 private:
  ListingSave(const ResultList& list, std::string target, SaveTarget place, UnfinishedFile file)
      : list_(&list),
        target_(std::move(target)),
        place_(std::move(place)),
        file_(std::move(file)),
        total_(list.byte_size()) {}

  void Fail(int error);

  const ResultList* list_;
  std::string target_;  // as the user gave it
  SaveTarget place_;
  UnfinishedFile file_;  // after place_: it lies in place_'s folder
  std::size_t total_;
  std::size_t written_ = 0;
  std::size_t piece_ = 0, offset_ = 0;  // where the next byte is
  int error_ = 0;
  bool synced_ = false;
};

// Saves the whole listing at once.
std::optional<SaveFailure> SaveListing(const ResultList& list, std::string target);

}  // namespace pitagoras
