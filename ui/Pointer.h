// Where the pointer is on the screen. The window reads it through this interface so that tests can
// put the pointer anywhere, outside the window too, and make the read fail.
#pragma once

#include <QPoint>

#include <stdexcept>

namespace ui {

class PointerSource
{
public:
    virtual ~PointerSource() = default;
    // The pointer's current position in screen coordinates. Throws PointerError when it cannot be
    // read.
    virtual QPoint Position() = 0;
};

// The real pointer.
class CursorPointer final : public PointerSource
{
public:
    QPoint Position() override;
};

// A failed read of the pointer: "System Error.  Code: <code>." and the system's text on a second
// line, or "A call to an OS function failed" when the system gives no code.
class PointerError : public std::runtime_error
{
public:
    explicit PointerError(int code);
};

} // namespace ui
