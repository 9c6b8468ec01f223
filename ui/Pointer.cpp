/*
 * Reads the pointer's place through Qt and builds the message of a PointerError from an error
 * code.
 */
#include "Pointer.h"

#include <QCursor>

#include <cstring>
#include <string>

namespace ui {

QPoint CursorPointer::Position()
{
    return QCursor::pos();
}

namespace {

    std::string OsErrorText(int code)
    {
        if (code == 0)
            return "A call to an OS function failed";
        // strerror takes the code as an errno value.
        return "System Error.  Code: " + std::to_string(code) + ".\n" + std::strerror(code);
    }

} // namespace

PointerError::PointerError(int code)
    : std::runtime_error(OsErrorText(code))
{ }

} // namespace ui
