#include "platform/Desktop.h"

namespace ui {

// The platform has one window system of its own.
std::optional<QString> ChooseWindowSystem()
{
    return {};
}

} // namespace ui
