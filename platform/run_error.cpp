// Run-time errors with the platform's numbers.
#include "platform/run_error.h"

#include <cerrno>
#include <new>
#include <system_error>

namespace plat {

// Turns failures into a DosError that carries a number, a message and the source position held in
// where. Errno values go through one table, which raise_errno uses for failed calls and
// run_time_error_of for exceptions already caught. A second table gives the words for a number,
// and error_text joins the two.
DosError::DosError(int number, std::source_location where)
    : std::runtime_error("run-time error " + std::to_string(number) + " at line " +
                         std::to_string(where.line())),
      number_(number),
      line_(static_cast<int>(where.line())),
      file_(where.file_name()) {}

int error_number_for_errno(int errno_value, bool is_path_lookup) {
  switch (errno_value) {
    case ENOENT:
      // Only ENOENT depends on the flag: 76 for a path lookup, 53 otherwise.
      return is_path_lookup ? err::kPathNotFound : err::kFileNotFound;
    case ENOTDIR:
      return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return err::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return err::kDiskFull;
    case EISDIR:
      return err::kPathFileAccess;
    case ENAMETOOLONG:
    case EINVAL:
      return err::kBadFileName;
    case ENXIO:
    case ENODEV:
      return err::kDiskNotReady;
    case EEXIST:
      return err::kFileAlreadyExists;
    case ENOMEM:
      return err::kOutOfMemory;
    default:
      // Errno values without a case, EIO among them, become 57.
      return err::kDeviceIO;
  }
}

namespace {

std::string_view meaning(int number) {
  switch (number) {
    case err::kFileNotFound:
      return "file not found";
    case err::kDeviceIO:
      return "device I/O error";
    case err::kDiskFull:
      return "disk full";
    case err::kInputPastEnd:
      return "input past end of file";
    case err::kBadRecordNumber:
      return "bad record number";
    case err::kBadFileName:
      return "bad file name";
    case err::kDeviceUnavailable:
      return "device unavailable";
    case err::kPermissionDenied:
      return "permission denied";
    case err::kDiskNotReady:
      return "disk not ready";
    case err::kPathFileAccess:
      return "path/file access error";
    case err::kPathNotFound:
      return "path not found";
    case err::kOutOfMemory:
      return "out of memory";
    case err::kInternalError:
      return "internal error";
    case err::kFileAlreadyOpen:
      return "file already open";
    case err::kFileAlreadyExists:
      return "file already exists";
    // An unlisted number still gets a text: 99 reads "run-time error (error 99)".
    default:
      return "run-time error";
  }
}

}  // namespace

DosError run_time_error_of(const std::exception& e, std::source_location where) {
  // A DosError is returned as a copy with its own line; where counts only for the other types.
  if (const auto* error = dynamic_cast<const DosError*>(&e)) return *error;
  if (dynamic_cast<const std::bad_alloc*>(&e)) return DosError(err::kOutOfMemory, where);
  // std::filesystem::filesystem_error derives from system_error, so it is handled here too.
  if (const auto* system = dynamic_cast<const std::system_error*>(&e)) {
    return DosError(error_number_for_errno(system->code().value()), where);
  }
  return DosError(err::kInternalError, where);
}

std::string error_text(int number) {
  return std::string(meaning(number)) + " (error " + std::to_string(number) + ")";
}

void raise_errno(int errno_value, std::source_location where) {
  // The path flag stays false, so ENOENT gives 53; a caller that needs 76 must call
  // error_number_for_errno itself.
  throw DosError(error_number_for_errno(errno_value), where);
}

}  // namespace plat
