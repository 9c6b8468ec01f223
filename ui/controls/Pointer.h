// Where the pointer is on the screen. The window reads it through this interface so that tests can
// put the pointer anywhere, outside the window too.
#pragma once

#include <QPoint>

namespace ui {

class PointerSource
{
public:
    virtual ~PointerSource() = default;
    // The pointer's current position in screen coordinates.
    virtual QPoint Position() = 0;
};

// The real pointer.
class CursorPointer final : public PointerSource
{
public:
    QPoint Position() override;
};

} // namespace ui
