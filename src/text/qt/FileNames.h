// File names between Qt's text and the program's bytes: the system's own bytes on POSIX, where a
// name need not be UTF-8; UTF-8 on Windows, whose names are UTF-16 and never pass through the ANSI
// code page (whose best-fit mapping would turn "Ωmega.txt" into another file, "Omega.txt").
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace nudax {

std::string FileNameBytes(const QString& name);
QString FileNameText(std::string_view bytes);

}  // namespace nudax
