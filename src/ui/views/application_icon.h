#pragma once

#include <QIcon>

namespace vorlin {

// The program's icon, drawn rather than read from a file: a blue rounded square with a white
// "V", in the sizes the tray and the window frames ask for.
QIcon ApplicationIcon();

}  // namespace vorlin
