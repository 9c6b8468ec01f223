/*
 * Asks Qt for the pointer's position afresh at each call, storing nothing.
 */
#include "controls/Pointer.h"

#include <QCursor>

namespace ui {

QPoint CursorPointer::Position()
{
    return QCursor::pos();
}

} // namespace ui
