#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon: a diary page under a red binding. Drawn here rather than shipped as a
// file so every window, the about box and the application share one picture.
class ProgramIcon {
public:
    // The picture at size × size pixels (drawn for 16, 32 and 48; other sizes scale).
    static QPixmap pixmap(int size = 32);
    // Every drawn size, for window icons.
    static QIcon icon();
};
