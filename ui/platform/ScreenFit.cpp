#include "platform/ScreenFit.h"

#include "platform/WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

    // Hundredths keep the factor a plain ratio, worked out in whole numbers.
    int Hundredths(double factor)
    {
        return int(std::lround(factor * 100));
    }

    // A length at `hundredths`, rounded down to whole pixels.
    int At(int length, int hundredths)
    {
        return length * hundredths / 100;
    }

} // namespace

double DrawnFactor(const QSize &design, const QSize &given)
{
    int hundredths = 100;
    while (hundredths > SmallestHundredths
            && (At(design.width(), hundredths) > given.width()
                    || At(design.height(), hundredths) > given.height()))
        --hundredths;
    return hundredths / 100.0;
}

QSize DrawnSize(const QSize &design, double factor)
{
    const int hundredths = Hundredths(factor);
    return {At(design.width(), hundredths), At(design.height(), hundredths)};
}

QSize InnerSize(const QSize &design, const QSize &given, double factor)
{
    // Rounded up, so that the window drawn covers the room: at the size DrawnSize asks for, that
    // is the design again.
    const int hundredths = Hundredths(factor);
    auto covering = [hundredths](int room) { return (room * 100 + hundredths - 1) / hundredths; };
    return design.expandedTo({covering(given.width()), covering(given.height())});
}

double FitFactor(const QSize &window, const QRect &available)
{
    // The frame keeps its size while the window inside it is drawn smaller.
    return DrawnFactor(window, available.size() - FrameAllowance);
}

QPoint PlaceInside(const QRect &frame, const QRect &available)
{
    auto along = [](int start, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    return {along(frame.left(), frame.width(), available.left(), available.width()),
            along(frame.top(), frame.height(), available.top(), available.height())};
}

namespace {

    class WorkAreaKeeper final : public QObject
    {
    public:
        explicit WorkAreaKeeper(QWidget &window)
            : QObject(&window)
            , window_(window)
        {
            window.installEventFilter(this);
            OnFrameChange(window, [this] { Place(); });
            Place();
        }

        bool eventFilter(QObject *, QEvent *event) override
        {
            // The window manager's frame arrives after the window is shown, and moves the
            // window's client area with it. Moves after the first placement are the player's.
            if (!placed_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
                Place();
            return false;
        }

    private:
        void Place()
        {
            if (!window_.isVisible())
                return;
            // The frame where the screen has it, not the widget's idea of it: the widget learns
            // a new frame only when it moves or is resized, and a window manager that only
            // thickens the bottom edge (openbox giving the sizing handle back) does neither.
            const QWindow *native = window_.windowHandle();
            if (!native)
                return;
            // Placed before the window stands in its frame, the window would go where its frame is
            // then drawn round it, and the frame would stand out of the work area. Later, the
            // window's own moves run ahead of the window manager, and Qt's frame is the one to go
            // by.
            if (!placed_ && !FrameInPlace(window_))
                return;
            // A window the player has moved since stays where it is put, also when its frame
            // changes as it is maximised and restored.
            if (placed_ && window_.geometry().topLeft() != placedAt_)
                return;
            // From here on the window is the player's to move, unless its frame changes size. Set
            // before the move, which Windows reports while it is made.
            placed_ = true;
            placedAt_ = window_.geometry().topLeft();
            if (!(window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
                const QScreen *screen = window_.screen();
                const QRect frame = FrameOnScreen(window_);
                QRect area = screen->availableGeometry();
                // At a fractional scale Qt rounds the logical work area and frame, which can
                // leave the frame's last device pixel outside the work area.
                const double ratio = screen->devicePixelRatio();
                if (ratio != std::floor(ratio))
                    area.adjust(0, 0, -1, -1);
                // Moved by the distance the native frame must go: the widget's own idea of its
                // frame may differ from it (a frame it has not heard of yet on X11, a pixel off
                // on Wine), and the distance is the same in both.
                const QPoint place = PlaceInside(frame, area);
                placedAt_ += place - frame.topLeft();
                if (place != frame.topLeft())
                    window_.move(window_.pos() + (place - frame.topLeft()));
            }
        }

        QWidget &window_;
        bool placed_ = false;
        QPoint placedAt_; // the client area's place, where this keeper put it
    };

} // namespace

bool HasPlayersScreen()
{
    // Qt's offscreen platform has a nominal screen of 800 x 600 that nobody sees; the window keeps
    // its designed place and size there, as the tests and the runner read it.
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

const QScreen *PlayersScreen(const QRect &window)
{
    if (!HasPlayersScreen())
        return nullptr;
    const QScreen *screen = QGuiApplication::screenAt(window.topLeft());
    return screen ? screen : QGuiApplication::primaryScreen();
}

double FitOnScreen(const QRect &window)
{
    const QScreen *screen = PlayersScreen(window);
    return screen ? FitFactor(window.size(), screen->availableGeometry()) : 1.0;
}

void KeepInsideWorkArea(QWidget &window)
{
    if (HasPlayersScreen())
        new WorkAreaKeeper(window);
}

} // namespace ui
