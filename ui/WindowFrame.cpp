#include "WindowFrame.h"

#if defined(BRIXOTAL_X11)
#  include <QAbstractNativeEventFilter>
#  include <QGuiApplication>
#  include <QPointer>

#  include <xcb/xcb.h>

#  include <array>
#  include <cstdlib>
#  include <cstring>
#  include <memory>
#  include <vector>
#elif defined(Q_OS_WIN)
#  include <qt_windows.h>
#endif

#include <QWindow>

namespace ui {

#if defined(BRIXOTAL_X11)

namespace {

    // _MOTIF_WM_HINTS, as window managers read it.
    constexpr std::uint32_t FunctionsGiven = 1, DecorationsGiven = 2;
    constexpr std::uint32_t Move = 4, Minimise = 8, Maximise = 16, Close = 32;
    constexpr std::uint32_t Border = 2, Title = 8, Menu = 16, MinimiseButton = 32,
                            MaximiseButton = 64;

    xcb_atom_t Atom(xcb_connection_t *c, const char *name)
    {
        const xcb_intern_atom_cookie_t cookie =
                xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
                xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
    }

    // Hears of every change of a window's properties, for as long as the window lives.
    class PropertyWatch : public QObject, public QAbstractNativeEventFilter
    {
    public:
        explicit PropertyWatch(QWidget &window)
            : QObject(&window)
        {
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
        ~PropertyWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

        bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
        {
            if (type != "xcb_generic_event_t")
                return false;
            const auto *event = static_cast<const xcb_generic_event_t *>(message);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
                Changed(*static_cast<const xcb_property_notify_event_t *>(message));
            return false;
        }

    protected:
        virtual void Changed(const xcb_property_notify_event_t &change) = 0;
    };

    // Watches the actions the window manager allows, and takes the hints back once it is seen to
    // refuse maximising.
    class Watch final : public PropertyWatch
    {
    public:
        Watch(QWidget &window, xcb_connection_t *c, xcb_window_t id)
            : PropertyWatch(window)
            , connection_(c)
            , window_(id)
            , hints_(Atom(c, "_MOTIF_WM_HINTS"))
            , allowed_(Atom(c, "_NET_WM_ALLOWED_ACTIONS"))
            , maximiseH_(Atom(c, "_NET_WM_ACTION_MAXIMIZE_HORZ"))
            , maximiseV_(Atom(c, "_NET_WM_ACTION_MAXIMIZE_VERT"))
        {
            SaveQtHints();
            const std::array<std::uint32_t, 5> hints {FunctionsGiven | DecorationsGiven,
                    Move | Minimise | Maximise | Close,
                    Border | Title | Menu | MinimiseButton | MaximiseButton, 0, 0};
            Write(hints.data(), static_cast<std::uint32_t>(hints.size()));
        }

    protected:
        void Changed(const xcb_property_notify_event_t &change) override
        {
            if (change.window == window_ && change.atom == allowed_ && RefusesMaximise()) {
                Write(saved_.data(), static_cast<std::uint32_t>(saved_.size()));
                deleteLater();
            }
        }

    private:
        void SaveQtHints()
        {
            const xcb_get_property_cookie_t cookie =
                    xcb_get_property(connection_, 0, window_, hints_, hints_, 0, 5);
            std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
                    xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
            if (reply && reply->format == 32) {
                const auto *values =
                        static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
                const int n = xcb_get_property_value_length(reply.get()) / 4;
                saved_.assign(values, values + n);
            }
        }

        void Write(const std::uint32_t *values, std::uint32_t count)
        {
            if (count == 0)
                xcb_delete_property(connection_, window_, hints_);
            else
                xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, hints_, hints_, 32,
                        count, values);
            xcb_flush(connection_);
        }

        bool RefusesMaximise()
        {
            const xcb_get_property_cookie_t cookie =
                    xcb_get_property(connection_, 0, window_, allowed_, XCB_ATOM_ATOM, 0, 64);
            std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
                    xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
            if (!reply || reply->format != 32)
                return false;
            const auto *atoms =
                    static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
            const int n = xcb_get_property_value_length(reply.get()) / 4;
            for (int i = 0; i < n; ++i) {
                if (atoms[i] == maximiseH_ || atoms[i] == maximiseV_)
                    return false;
            }
            return n > 0;
        }

        xcb_connection_t *connection_;
        xcb_window_t window_;
        xcb_atom_t hints_, allowed_, maximiseH_, maximiseV_;
        std::vector<std::uint32_t> saved_;
    };

} // namespace

void KeepFromDragResizing(QWidget &window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    new Watch(window, x11->connection(), static_cast<xcb_window_t>(window.winId()));
}

namespace {

    class FrameChangeWatch final : public PropertyWatch
    {
    public:
        FrameChangeWatch(QWidget &window, xcb_connection_t *c, std::function<void()> changed)
            : PropertyWatch(window)
            , window_(static_cast<xcb_window_t>(window.winId()))
            , extents_(Atom(c, "_NET_FRAME_EXTENTS"))
            , changed_(std::move(changed))
        { }

    protected:
        void Changed(const xcb_property_notify_event_t &change) override
        {
            // Qt reads the new frame once it has seen this event too, hence the call later.
            if (change.window == window_ && change.atom == extents_)
                QMetaObject::invokeMethod(this, changed_, Qt::QueuedConnection);
        }

    private:
        xcb_window_t window_;
        xcb_atom_t extents_;
        std::function<void()> changed_;
    };

} // namespace

void OnFrameChange(QWidget &window, std::function<void()> changed)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        new FrameChangeWatch(window, x11->connection(), std::move(changed));
}

bool FrameComesLater()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return false;
    // A window manager that follows the desktop's conventions names itself on the root window.
    xcb_connection_t *c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_get_property_cookie_t cookie = xcb_get_property(
            c, 0, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(c, cookie, nullptr), &std::free);
    return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4;
}

#elif defined(Q_OS_WIN)

QRect FrameOnScreen(const QWidget &window)
{
    RECT r {};
    if (!GetWindowRect(reinterpret_cast<HWND>(window.winId()), &r))
        return window.windowHandle()->frameGeometry();
    // The window lies on the primary screen, where a native pixel is a logical one times the ratio.
    const qreal ratio = window.devicePixelRatioF();
    return QRectF(
            r.left / ratio, r.top / ratio, (r.right - r.left) / ratio, (r.bottom - r.top) / ratio)
            .toAlignedRect();
}

void KeepFromDragResizing(QWidget &window)
{
    // Without the sizing frame Windows offers no edge to drag, while the minimise and maximise
    // boxes stay. The thinner frame would widen the client area; the window is sized again so
    // that the client area, the part the rules know, keeps its size.
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    const LONG_PTR fixed = (style & ~LONG_PTR {WS_THICKFRAME}) | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    if (fixed == style)
        return;
    // The window rectangle's top-left corner goes to the window's position. Qt placed the sizing
    // frame outside it by the invisible borders that Windows 10 draws around such a frame, and
    // Wine does not. The position lies on the primary screen, where a native pixel is a logical
    // one times the ratio.
    const QPoint corner = window.pos() * window.devicePixelRatioF();
    SetWindowLongPtrW(hwnd, GWL_STYLE, fixed);
    RECT frame {};
    GetClientRect(hwnd, &frame);
    AdjustWindowRectEx(&frame, static_cast<DWORD>(fixed), FALSE,
            static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    SetWindowPos(hwnd, nullptr, corner.x(), corner.y(), frame.right - frame.left,
            frame.bottom - frame.top, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
    // Qt's own window has followed at once, but the widget hears of it only through a queued
    // event, and showing the window would move it back to the client rectangle it still holds.
    window.setGeometry(window.windowHandle()->geometry());
}

#endif

#if !defined(BRIXOTAL_X11)

// No window manager draws the frame later, and none changes it.
bool FrameComesLater()
{
    return false;
}

void OnFrameChange(QWidget &, std::function<void()>) { }

#endif

#if !defined(Q_OS_WIN)

QRect FrameOnScreen(const QWidget &window)
{
    return window.windowHandle()->frameGeometry();
}

#endif

#if !defined(BRIXOTAL_X11) && !defined(Q_OS_WIN)

void KeepFromDragResizing(QWidget &) { }

#endif

} // namespace ui
