#include "platform/ScreenFit.h"

#include "platform/Desktop.h"
#include "platform/WindowFrame.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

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

double FitFactor(const QSize &window, const QRect &available, const QSize &frame)
{
    // The frame keeps its size while the window inside it is drawn smaller.
    return DrawnFactor(window, available.size() - frame);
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

    // How long after a change of the screen a move of the window is the window manager's.
    constexpr qint64 SettleMs = 1000;

    // What decides how large a window can be and where it can stand.
    struct Room
    {
        const QScreen *Screen = nullptr;
        QRect Area; // the work area
        QMargins Frame; // the frame round the window
        double Ratio = 0; // device pixels to a logical one
        // The screen itself, which changes before the window manager's work area follows it.
        QRect Geometry;

        bool operator==(const Room &) const = default;
    };

    class ScreenFollower final : public QObject
    {
    public:
        ScreenFollower(QWidget &window, const QRect &design)
            : QObject(&window)
            , window_(window)
            , design_(design.size())
            , home_(design.topLeft())
        {
            window.installEventFilter(this);
            OnFrameChange(window, [this] { Schedule(); });
            OnDesktopChange(*this, [this] { Schedule(); });
            QWindow *native = window.windowHandle();
            connect(native, &QWindow::screenChanged, this, &ScreenFollower::Watch);
            Watch(native->screen());
        }

        bool eventFilter(QObject *, QEvent *event) override
        {
            // The window manager's frame arrives after the window is shown, and moves the
            // window's client area with it; later, a move or a size other than the one asked for
            // here is the player's, or the window manager's. Restored from maximised, the window
            // has the size it had before, which may not fit a screen that changed meanwhile.
            if (event->type() == QEvent::Move || event->type() == QEvent::Resize
                    || event->type() == QEvent::WindowStateChange)
                Schedule();
            return false;
        }

    private:
        // Follows the changes of the screen the window is on, and of no other.
        void Watch(QScreen *screen)
        {
            for (const QMetaObject::Connection &c : screenConnections_)
                disconnect(c);
            screenConnections_.clear();
            if (screen) {
                for (auto changed : {&QScreen::geometryChanged, &QScreen::availableGeometryChanged})
                    screenConnections_.push_back(
                            connect(screen, changed, this, &ScreenFollower::Schedule));
                screenConnections_.push_back(connect(screen, &QScreen::logicalDotsPerInchChanged,
                        this, &ScreenFollower::Schedule));
            }
            Schedule();
        }

        // Follows once the events at hand are handled: Qt tells of a screen's size and of its
        // work area one after the other, and a window's move and size come as separate events.
        void Schedule()
        {
            if (scheduled_)
                return;
            scheduled_ = true;
            QMetaObject::invokeMethod(
                    this,
                    [this] {
                        scheduled_ = false;
                        Follow();
                    },
                    Qt::QueuedConnection);
        }

        Room Measure() const
        {
            const QScreen *screen = window_.windowHandle()->screen();
            // A title bar and thin borders where the frame is not known.
            const int border = FrameAllowance.width() / 2;
            const QMargins allowance(border, FrameAllowance.height() - border, border, border);
            return {screen, WorkArea(*screen), KnownFrame(window_).value_or(allowance),
                    screen->devicePixelRatio(), screen->geometry()};
        }

        // The window's size as the player means it: larger than designed where it was made so,
        // else the design. A window smaller than designed was made so only to fit.
        QSize MeantSize() const
        {
            const QSize size = window_.size();
            return size.width() >= design_.width() && size.height() >= design_.height() ? size
                                                                                        : design_;
        }

        // The size drawn smaller below which the window is never made. Where the compositor takes
        // the window to another screen only once it has the size asked for there, that is the
        // size that fits the smallest screen; elsewhere the size that fits where it is.
        QSize Least(const QSize &fitted, const QSize &frameSize) const
        {
            QSize least = fitted;
            if (CompositorPlaces()) {
                for (const QScreen *screen : QGuiApplication::screens())
                    least = least.boundedTo(
                            DrawnSize(design_, FitFactor(design_, WorkArea(*screen), frameSize)));
            }
            return least;
        }

        // A native window made anew, which takes the scale of its screen. The compositor places
        // it again, as any new window. Once for each screen and scale, so that a platform that
        // still draws it at another scale does not have it made again and again.
        void Renew(QWindow &native)
        {
            const std::pair<const QScreen *, double> scale(
                    native.screen(), native.screen()->devicePixelRatio());
            if (renewed_ == scale)
                return;
            renewed_ = scale;
            window_.hide();
            native.destroy();
            window_.show();
            Schedule();
        }

        void Follow()
        {
            QWindow *native = window_.windowHandle();
            if (!window_.isVisible() || !native || !native->screen())
                return;
            switch (ScaleOf(*native)) {
            case WindowScale::Stale: Renew(*native); return;
            case WindowScale::Unsettled:
                // Qt takes in what its own connection to the compositor hears a moment later.
                if (looks_++ < 40)
                    QTimer::singleShot(50, this, &ScreenFollower::Schedule);
                return;
            case WindowScale::Current: break;
            }
            const Room room = Measure();
            QRect area = room.Area;
            // At a fractional scale Qt rounds the logical work area and frame, which can leave the
            // frame's last device pixel outside the work area.
            if (room.Ratio != std::floor(room.Ratio))
                area.adjust(0, 0, -1, -1);
            // Where the window manager keeps the window lower than the work area's top, the room
            // starts there.
            if (lowered_ && lowered_->first == room)
                area.setTop(std::max(area.top(), lowered_->second));
            const QSize frameSize(
                    room.Frame.left() + room.Frame.right(), room.Frame.top() + room.Frame.bottom());
            const QSize fitted = DrawnSize(design_, FitFactor(design_, area, frameSize));
            const QSize least = Least(fitted, frameSize);
            // Only the frame changed: as it does when the window is maximised and restored, and
            // while the window manager puts the frame together.
            const bool frameOnly = placed_ && room.Screen == room_.Screen && room.Area == room_.Area
                    && room.Ratio == room_.Ratio && room.Geometry == room_.Geometry;

            if (window_.windowState()
                    & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
                // Left to the window manager, which maximises a window only into a work area
                // that holds its minimum size. A larger minimum would make Qt resize it.
                const QSize minimum = window_.minimumSize();
                if (!frameOnly && least != minimum && least.boundedTo(minimum) == least)
                    window_.setMinimumSize(least);
                maximised_ = true;
                return;
            }
            // Placed before the window stands in its frame where Qt knows it, the window would go
            // where its frame is then drawn round it, and the frame would stand out of the work
            // area. Qt hears of the frame and of the window's place one after the other.
            // Qt may hear of the place only after the event that told of it has gone by, with no
            // event of its own: looked at again a little later, for a while.
            if (!FrameInPlace(window_)) {
                if (looks_++ < 40)
                    QTimer::singleShot(50, this, &ScreenFollower::Schedule);
                return;
            }
            looks_ = 0;

            // The client area as the native window has it: the widget hears of a move later.
            const QRect now = native->geometry();
            // At a fractional scale the window manager's whole pixels round the place and the size
            // asked for by up to a logical pixel.
            const int rounding = room.Ratio != std::floor(room.Ratio) ? 1 : 0;
            auto near = [rounding](const QRect &a, const QRect &b) {
                return std::abs(a.left() - b.left()) <= rounding
                        && std::abs(a.top() - b.top()) <= rounding
                        && std::abs(a.width() - b.width()) <= rounding
                        && std::abs(a.height() - b.height()) <= rounding;
            };
            if (asked_ && near(now, *asked_)) {
                asked_.reset(); // the window manager has done what was asked
                given_ = now;
            }
            // Something else came after a request made as the window was restored from
            // maximised: the window manager's own restore, which gives the size and place from
            // before the screen changed. Asked again, a few times, after which the window
            // manager's answer stands.
            const bool overruled = asked_ && now != given_ && retries_ > 0;
            // Else the window manager's answer may come in steps; one that never matches what was
            // asked is taken as it is after a few.
            if (asked_ && now != given_ && !overruled && ++steps_ > 4)
                asked_.reset();
            const bool restored = std::exchange(maximised_, false);
            const bool changed = !placed_ || room != room_;
            if (!placed_)
                homeSize_ = MeantSize();
            if (placed_ && room.Geometry != room_.Geometry)
                screenChanged_.start();
            // A window manager moves its windows as a screen changes, now and then between the
            // screen's change and its work area's (mutter): taken as its, not the player's.
            const bool settled = !screenChanged_.isValid() || screenChanged_.elapsed() >= SettleMs;
            // A frame of another size keeps its corner where it stands, and moves the client area
            // by as much as its left and top edges grew, if at all. A move beyond that came with
            // the frame from someone else: as when the player drags the window and at once
            // maximises it, and the window manager's new frame is read here before Qt tells that
            // the window is maximised.
            const QPoint frameShift(room.Frame.left() - room_.Frame.left(),
                    room.Frame.top() - room_.Frame.top());
            const QPoint moved = now.topLeft() - given_.topLeft();
            const bool movedWithFrame = frameOnly && now.size() == given_.size()
                    && !moved.isNull() && moved != frameShift;
            if (placed_ && !asked_ && now != given_
                    && (room.Screen != room_.Screen
                            || ((!changed || movedWithFrame) && settled))) {
                // Moved or sized by someone else while the room stayed, or taken to another
                // screen: that is where and how large the window is meant to be.
                home_ = now.marginsAdded(room.Frame).topLeft();
                ours_ = false;
                homeSize_ = MeantSize();
            }
            // Where only the frame changed, a window that stands where it was put here is put
            // there again in the new frame; one the player moved or sized is fitted again only if
            // it was whole in the work area and no longer is, so that a window moved partly off the
            // screen stays there. A window asked to go somewhere is judged where it was asked to
            // go.
            auto whole = [&, at = asked_.value_or(now)](const QMargins &frame) {
                return area.contains(at.marginsAdded(frame));
            };
            const bool refit =
                    (changed && (!frameOnly || ours_ || (whole(room_.Frame) && !whole(room.Frame))))
                    || overruled || std::exchange(refitLowered_, false);
            placed_ = true;
            room_ = room;
            const bool answered = asked_ && now != given_;
            given_ = now;
            if (!refit) {
                // Given the size asked for but lower, with the frame no longer whole: KWin, with an
                // output at 200 %, keeps an X window's frame a title bar's height below the top of
                // the work area, and maximises the height of a window as tall as the work area on
                // its own. Fitted again below the place it gives, at a height of its own.
                if (answered && now.size() == asked_->size() && now.top() > asked_->top()
                        && !area.contains(now.marginsAdded(room.Frame))) {
                    lowered_ = {room, now.top() - room.Frame.top()};
                    refitLowered_ = true;
                    DropHalfMaximised(window_);
                    Schedule();
                }
                return;
            }

            // The size it is meant to have where that fits, else the fitted size; where it is
            // meant to stand, moved no further than needed.
            QSize size = homeSize_;
            if (size.width() > area.width() - frameSize.width()
                    || size.height() > area.height() - frameSize.height())
                size = fitted;
            // The client area's place in its frame.
            const QPoint offset(room.Frame.left(), room.Frame.top());
            const QRect wanted(home_, size + frameSize);
            const QRect target(PlaceInside(wanted, area) + offset, size);
            // A smaller minimum before the new size, which Qt would not make smaller than the
            // minimum; a larger one after it, which Qt would first make the window's size where
            // it stands.
            if (least.boundedTo(window_.minimumSize()) != window_.minimumSize())
                window_.setMinimumSize(least.boundedTo(window_.minimumSize()));
            if (target != now) {
                retries_ = overruled ? retries_ - 1 : restored ? 2 : 0;
                steps_ = 0;
                asked_ = target;
                // One request for both, so that no size is seen at the old place, or the reverse.
                window_.setGeometry(target);
            }
            // Never larger than the room, so that the window can be maximised there.
            if (window_.minimumSize() != least)
                window_.setMinimumSize(least);
        }

        QWidget &window_;
        const QSize design_;
        std::vector<QMetaObject::Connection> screenConnections_;
        bool scheduled_ = false;
        bool placed_ = false;
        Room room_; // the room last fitted into
        QPoint home_; // where the player wants the frame's corner: designed, or moved there
        QSize homeSize_; // the size the player wants: designed, or made larger
        QRect given_; // the client area as last seen or asked for here
        std::optional<QRect> asked_; // asked of the window manager, not yet seen done
        int retries_ = 0; // how often it may still be asked
        bool maximised_ = false; // when last seen
        // at a window not yet in its frame where Qt has it, or at a scale Qt has not yet taken in
        int looks_ = 0;
        QElapsedTimer screenChanged_; // since the screen last changed its size or place
        std::pair<const QScreen *, double> renewed_ {nullptr, 0.0}; // the scale last renewed for
        // Whether the window stands where it was put here, as it is at first: put there again
        // with the frame the window manager draws now (a frame seen while it was maximised).
        bool ours_ = true;
        int steps_ = 0; // answers seen since the request that did not match it
        // The highest the window manager lets the frame stand in a room, as it showed it
        std::optional<std::pair<Room, int>> lowered_;
        bool refitLowered_ = false; // just learnt: to be fitted again
    };

} // namespace

bool HasPlayersScreen()
{
    // Qt's offscreen platform has a nominal screen of 800 x 600 that nobody sees; the window keeps
    // its designed place and size there, as the tests and the runner read it.
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

double FitOnScreen(const QRect &window)
{
    if (!HasPlayersScreen())
        return 1.0;
    const QScreen *screen = QGuiApplication::screenAt(window.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return FitFactor(window.size(), WorkArea(*screen));
}

void FollowScreen(QWidget &window, const QRect &design)
{
    if (HasPlayersScreen())
        new ScreenFollower(window, design);
}

} // namespace ui
