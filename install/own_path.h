// The installer's own path in DOS form (for example A:\INSTALL.EXE), found from the host path
// of the running program through the drive mapping.
#pragma once

#include <optional>
#include <string>

namespace install {

// The DOS name of a host path: the drive whose directory holds it most closely, then its
// components as the host spells them. Nothing when no drive holds it.
std::optional<std::string> dos_name_of(const std::string& host_path);

// The program's own path from argv[0] (resolved against the working directory when it names
// a directory, else the running executable); argv[0] itself when no drive holds it.
std::string own_dos_path(const std::string& argv0);

}  // namespace install
