// The program entry: the application object, the main window, the event loop.
#include "form/Unit1.h"
#include "platform/Application.h"

#ifdef BRIXOTAL_TICK_LOG
#  include "form/TickLog.h"
#endif

int main(int argc, char *argv[])
{
    // The game takes no command line. Qt is given the program's name alone, so that none of its
    // own options (-platform, -reverse, -stylesheet, -qwindowgeometry and the rest) applies, while
    // the environment that every Qt program obeys (QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, the
    // scaling variables) still does: players and desktops set it.
    int qtArgc = argc > 0 ? 1 : 0;
    if (!ui::PrepareStart(qtArgc, argv))
        return 1;
    const ui::Started started =
            ui::Start(qtArgc, argv, TForm1::DesignCaption(), TForm1::DesignWindow());
#ifdef BRIXOTAL_TICK_LOG
    ui::TickLog::OnTick = &ui::TickLog::Record; // brixotal-measured
#endif
    return ui::Run(*started.Window, [] { return std::make_unique<TForm1>(); });
}
