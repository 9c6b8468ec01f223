#include "platform/Desktop.h"

#include "platform/wayland/Outputs.h"
#include "platform/x11/Properties.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <cmath>
#include <utility>

namespace ui {

std::optional<QString> ChooseWindowSystem()
{
    // X11 wherever a display for it exists (on a Wayland desktop through XWayland, where the
    // window keeps its designed place and frame and the pointer can be held), the native Wayland
    // platform only where there is none.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return {};
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        // On a Wayland desktop the native platform stays the fallback for an X display that
        // cannot be reached.
        qputenv("QT_QPA_PLATFORM",
                qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "xcb;wayland");
        return {};
    }
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    return {};
}

QRect WorkArea(const QScreen &screen)
{
    // KWin 5.27 publishes _NET_WORKAREA in unscaled pixels while it gives X11 programs scaled
    // ones (Xft.dpi 192 at 200 %), which can leave a monitor without any work area: the whole
    // monitor then, as where no work area is published.
    const QRect available =
            screen.availableGeometry().isEmpty() ? screen.geometry() : screen.availableGeometry();
    if (wayland::Native()) {
        // A Wayland compositor tells no client its work area, nor, in mutter's physical layout,
        // the room its outputs give (Qt 6.4 takes a 1920 x 1080 output at 200 % as 1920 x 1080 at
        // a ratio of 2).
        QRect area = screen.geometry();
        if (const std::optional<wayland::OutputRoom> room = wayland::Room(screen))
            area.setSize(area.size().boundedTo(room->Size));
        return area.adjusted(0, 0, 0, -PanelAllowance);
    }
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return available;
    // The work area is one rectangle for all monitors together (_NET_WORKAREA), which is all Qt
    // reads; GNOME also gives one for each monitor, for the current desktop, in the server's
    // pixels.
    xcb_connection_t *c = x11->connection();
    const xcb_window_t root = x11::Root(c);
    const std::vector<std::uint32_t> desktop =
            x11::Values(c, root, x11::Atom(c, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 1);
    const QByteArray name =
            "_GTK_WORKAREAS_D" + QByteArray::number(desktop.empty() ? 0 : desktop[0]);
    const std::vector<std::uint32_t> areas =
            x11::Values(c, root, x11::Atom(c, name.constData()), XCB_ATOM_CARDINAL, 4 * 16);
    // Qt keeps a screen's corner where the server has it and divides its size by the ratio.
    const double ratio = screen.devicePixelRatio();
    const QPointF corner = screen.geometry().topLeft();
    const QRectF onServer(corner, QSizeF(screen.geometry().size()) * ratio);
    for (std::size_t i = 0; i + 3 < areas.size(); i += 4) {
        const QRectF area(int(areas[i]), int(areas[i + 1]), areas[i + 2], areas[i + 3]);
        if (!onServer.contains(area.center()))
            continue;
        // In logical pixels, rounded inwards so that a window inside it is inside the area.
        const QPointF from = corner + (area.topLeft() - corner) / ratio;
        const QPointF to = corner + (area.bottomRight() - corner) / ratio;
        const QRect logical(QPoint(int(std::ceil(from.x())), int(std::ceil(from.y()))),
                QPoint(int(std::floor(to.x())) - 1, int(std::floor(to.y())) - 1));
        // GNOME's own, not narrowed by _NET_WORKAREA, which leaves the top bar of one monitor
        // out of all of them.
        return logical & screen.geometry();
    }
    return available;
}

void OnDesktopChange(QObject &owner, std::function<void()> changed)
{
    // On X11 Qt tells of every change of a screen.
    wayland::OnOutputChange(owner, std::move(changed));
}

bool CompositorPlaces()
{
    return wayland::Native();
}

WindowScale ScaleOf(const QWindow &window)
{
    const QScreen *screen = window.screen();
    const std::optional<wayland::OutputRoom> room =
            screen ? wayland::Room(*screen) : std::optional<wayland::OutputRoom>();
    if (!room)
        return WindowScale::Current;
    if (screen->devicePixelRatio() != room->Scale)
        return WindowScale::Unsettled;
    return window.devicePixelRatio() == screen->devicePixelRatio() ? WindowScale::Current
                                                                   : WindowScale::Stale;
}

} // namespace ui
