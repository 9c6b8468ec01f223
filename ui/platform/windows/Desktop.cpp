#include "platform/Desktop.h"

namespace ui {

// Windows has one window system, and its display is always there.
std::optional<QString> ChooseWindowSystem()
{
    return {};
}

} // namespace ui
