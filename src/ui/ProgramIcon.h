#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

// The program's icon: a diary page under a red binding. Drawn here rather than shipped as a
// file so every window, the about box, the application and the desktop's icon theme share one
// picture.
class ProgramIcon {
public:
    // The picture at size × size pixels (drawn for 16, 32 and 48; other sizes scale).
    static QPixmap pixmap(int size = 32);
    // Every drawn size, for window icons.
    static QIcon icon();
    // Draws the picture into the size × size square at the painter's origin, on any paint
    // device (a pixmap, an image, a vector file).
    static void paint(QPainter &painter, int size);
};
