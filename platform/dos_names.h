// DOS file names on the host. Drive letters map to host directories: BRACK_DRIVES
// ("A=/media/floppy;C=/srv") over the defaults C: = the home directory and Z: = /. The
// current drive is the one whose directory holds the process's directory most closely; each
// drive keeps its own current directory. "\" and "/" both separate components; each component
// is matched case-insensitively against the host directory (the exact spelling, else the
// all-lower-case one, else the first in byte order that matches ignoring the case of a-z), and
// a component that does not exist keeps its spelling so it can be created. An unmapped letter
// is an invalid drive. A directory is listed for a match at most once while it stays unchanged;
// its modification time tells of changes made outside, forget_listing of this program's own.
// The host directory a name's directory part led to is taken again while it is still there as
// the same directory (moved or replaced, it is walked afresh; a spelling made beside it outside
// is seen after the program's next change of a name, which forgets what was kept).
//
// DOS names are code page 437, host names UTF-8: a name's characters above 127 are its UTF-8
// spelling on the host (0x8E "Ä" is the name "Ä", never the lone byte), and a host name is
// found by its code page 437 spelling. A name already on the host in the bytes given (one
// typed on a command line in UTF-8, or made by a program that wrote the bytes) is still found.
#pragma once

#include <cstdint>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

namespace plat {

// The host path of a DOS name (drive and directory optional; relative names are taken from
// the current directory of their drive). Raises DosError 68 for an invalid drive and 64 for a
// name that cannot be a file name (empty, holding NUL).
std::string host_path(std::string_view dos_name,
                      std::source_location where = std::source_location::current());
// The host path of a name that is to be created (or replaced): as host_path, and a name whose
// base is empty (".TXT", "C:\REPORTS\.TXT"), which DOS cannot create and the host would hide,
// raises 64 as well.
std::string host_path_to_create(std::string_view dos_name,
                                std::source_location where = std::source_location::current());
// The same without raising: nothing for an invalid drive or bad name.
std::optional<std::string> try_host_path(std::string_view dos_name);

// The host spelling of one name inside a host directory by the rule above; nothing when none
// matches.
std::optional<std::string> host_name_in(const std::string& host_directory, const std::string& name);

// A file or directory of that name exists (a drive that is not mapped: no).
bool exists(std::string_view dos_name);
// The name is taken in its directory, by whatever it is: a link counts even when it leads
// nowhere.
bool entry_exists(std::string_view dos_name);
bool is_directory(std::string_view dos_name);

// Current drive as a letter 'A'-'Z'.
char current_drive();
// Makes the drive current; false when it is not mapped.
bool set_current_drive(char letter);
// The current directory of a drive in DOS form, "C:\" or "C:\BRACK\DATA" (the host's
// components upper-cased, as DOS reports them); empty for a drive that is not mapped.
std::string current_directory(char drive);
// Makes the directory (DOS name, its drive or the current one) the current directory of its
// drive, and the process's working directory when that drive is current. False when it is no
// directory.
bool change_directory(std::string_view dos_name);
// Creates one directory level; false when it cannot be created (existing names stay as they are).
bool make_directory(std::string_view dos_name);
// Free bytes on the drive's file system; -1 when the drive is not mapped or the query fails.
// BRACK_FREE="A=340000;C=100" fixes the figures of mapped drives for tests.
std::int64_t free_bytes(char drive);

// The spelling of one name on either side: the UTF-8 of a DOS name's characters above 127, and
// the code page 437 of a host name's. A host name that is no UTF-8, or holds a character code
// page 437 lacks, keeps its bytes.
std::string host_spelling(std::string_view dos_name);
std::string dos_spelling(std::string_view host_name);

// The host directory a drive maps to, when mapped.
std::optional<std::string> drive_root(char letter);

// The program created, renamed or removed a name in the host directory (as host_path gives
// directories): its listing is read afresh when next needed. A change lands in the directory's
// modification time too, but not always within that time's resolution.
void forget_listing(const std::string& host_directory);
// How many directory listings name matching has read in this run (a seam for tests).
int directory_listings_read();

// The drive table is read from BRACK_DRIVES, HOME and the process's directory on first use
// and again whenever BRACK_DRIVES changes; tests that change the directory or HOME start afresh
// (the listings kept are dropped too, as the tests change directories behind the platform).
void reset_drives_for_tests();

}  // namespace plat
