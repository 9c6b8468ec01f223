// The frame on X11, where the window manager draws it: its hints are asked of the window manager
// directly, which Qt has no call for, and its frame is known only after the window is shown.
#include "platform/WindowFrame.h"

#include "platform/x11/Properties.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace ui {

using x11::Atom;
using x11::Root;
using x11::Values;

namespace {

    // _MOTIF_WM_HINTS, as window managers read it.
    constexpr std::uint32_t FunctionsGiven = 1, DecorationsGiven = 2;
    constexpr std::uint32_t Move = 4, Minimise = 8, Maximise = 16, Close = 32;
    constexpr std::uint32_t Border = 2, Title = 8, Menu = 16, MinimiseButton = 32,
                            MaximiseButton = 64;

    // A window manager that follows the desktop's conventions names itself on the root window.
    bool WindowManagerRuns(xcb_connection_t *c)
    {
        return Values(c, Root(c), Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1).size()
                == 1;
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
        void SaveQtHints() { saved_ = Values(connection_, window_, hints_, hints_, 5); }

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
            const std::vector<std::uint32_t> atoms =
                    Values(connection_, window_, allowed_, XCB_ATOM_ATOM, 64);
            for (const xcb_atom_t atom : atoms) {
                if (atom == maximiseH_ || atom == maximiseV_)
                    return false;
            }
            return !atoms.empty();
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

        bool nativeEventFilter(const QByteArray &type, void *message, qintptr *result) override
        {
            // The window put somewhere by the window manager: Qt may have taken the place as
            // asked before, and then hears nothing new that it would tell.
            const auto *event = static_cast<const xcb_generic_event_t *>(message);
            if (type == "xcb_generic_event_t"
                    && (event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY
                    && static_cast<const xcb_configure_notify_event_t *>(message)->window
                            == window_)
                QMetaObject::invokeMethod(this, changed_, Qt::QueuedConnection);
            return PropertyWatch::nativeEventFilter(type, message, result);
        }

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
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *c = x11->connection();
    new FrameChangeWatch(window, c, std::move(changed));
    // The window manager answers by setting the frame's extents on the window, which the watch
    // hears of like any later change.
    xcb_client_message_event_t ask {};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = static_cast<xcb_window_t>(window.winId());
    ask.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, Root(c),
            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
            reinterpret_cast<const char *>(&ask));
    xcb_flush(c);
}

bool FrameInPlace(const QWidget &window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return true;
    xcb_connection_t *c = x11->connection();
    const xcb_window_t root = Root(c);
    if (!WindowManagerRuns(c))
        return true;
    const QWindow *native = window.windowHandle();
    if (native->frameMargins().isNull())
        return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr), &std::free);
    if (!tree || tree->parent == root)
        return false; // the frame is announced, not yet put round the window

    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
            xcb_translate_coordinates_reply(
                    c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr),
            &std::free);
    if (!at)
        return false;
    // Where the server has the window against where Qt heard it is, within a pixel or two: the
    // rounding of a fractional scale, and KWin's XWayland at 200 %, whose word on the window's
    // place Qt takes two X pixels off. A title bar not yet round the window is many rows more.
    // Qt keeps a screen's corner where the server has it and divides the rest by the ratio.
    const QPointF corner = native->screen()->geometry().topLeft();
    const QPointF onServer =
            corner + (QPointF(at->dst_x, at->dst_y) - corner) / native->devicePixelRatio();
    const QPointF off = onServer - QPointF(native->geometry().topLeft());
    return std::abs(off.x()) <= 2.0 && std::abs(off.y()) <= 2.0;
}

QRect FrameOnScreen(const QWidget &window)
{
    return window.windowHandle()->frameGeometry();
}

std::optional<QMargins> KnownFrame(const QWidget &window)
{
    const QWindow *native = window.windowHandle();
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        // On Wayland a frame that Qt draws itself is known as the window is made; one that the
        // compositor draws is not known at all.
        const QMargins margins = native->frameMargins();
        return margins.isNull() ? std::nullopt : std::optional(margins);
    }
    xcb_connection_t *c = x11->connection();
    if (!WindowManagerRuns(c))
        return QMargins();
    const std::vector<std::uint32_t> extents = Values(c, static_cast<xcb_window_t>(window.winId()),
            Atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    if (extents.size() != 4)
        return {};
    // left, right, top, bottom in the server's pixels
    const double ratio = native->devicePixelRatio();
    auto logical = [ratio](std::uint32_t pixels) { return int(std::ceil(pixels / ratio)); };
    return QMargins(
            logical(extents[0]), logical(extents[2]), logical(extents[1]), logical(extents[3]));
}

void DropHalfMaximised(QWidget &window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *c = x11->connection();
    xcb_client_message_event_t ask {};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = static_cast<xcb_window_t>(window.winId());
    ask.type = Atom(c, "_NET_WM_STATE");
    ask.data.data32[0] = 0; // remove
    ask.data.data32[1] = Atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    ask.data.data32[2] = Atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    ask.data.data32[3] = 1; // from an application
    xcb_send_event(c, 0, Root(c),
            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
            reinterpret_cast<const char *>(&ask));
    xcb_flush(c);
}

} // namespace ui
