#include "platform/HostWindow.h"

#include "platform/ScreenFit.h"
#include "platform/WindowFrame.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>

#include <cmath>

namespace ui {

namespace {

    bool TabStop(const QWidget &w, const QWidget &window)
    {
        return (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w.isEnabled()
                && w.isVisibleTo(&window);
    }

    // The first control that a window of its own focuses as it is first activated.
    QWidget *FirstTabStop(QWidget &window)
    {
        for (QWidget *w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
            if (TabStop(*w, window))
                return w;
        }
        return nullptr;
    }

    // The main window in the scene. Tab and Shift+Tab go round inside it, as in a window of its
    // own: Qt's proxy would hand the focus on to the next item of the scene, and there is none.
    class HostedProxy final : public QGraphicsProxyWidget
    {
    protected:
        bool focusNextPrevChild(bool next) override
        {
            QWidget *window = widget();
            if (!window)
                return QGraphicsProxyWidget::focusNextPrevChild(next);
            QWidget *from = window->focusWidget() ? window->focusWidget() : window;
            QWidget *w = from;
            do {
                w = next ? w->nextInFocusChain() : w->previousInFocusChain();
                if (TabStop(*w, *window)) {
                    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                    return true;
                }
            } while (w != from);
            return false;
        }
    };

} // namespace

// Draws the main window at a factor, passing the pointer and the keys on to it.
class HostedView final : public QGraphicsView
{
public:
    explicit HostedView(QWidget &host)
        : QGraphicsView(&host)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        scene_.addItem(proxy_);
        setScene(&scene_);
    }

    bool Holds(const QWidget &window) const { return proxy_->widget() == &window; }

    // `window`, a window of its own never shown itself, is shown here from now on.
    void Take(QWidget &window)
    {
        proxy_->setWidget(&window);
        proxy_->setPos(0, 0); // the window's place on the screen is the host's
        scene_.setFocusItem(proxy_);
    }

    // Gives the window back, a hidden window of its own again.
    void Release() { proxy_->setWidget(nullptr); }

    // Draws the scene at `factor`. The scene's area is what the view shows and no more, so that
    // the view has nothing to scroll: the window held covers it to the last pixel and may reach
    // part of one of its own pixels beyond, which the wheel and the arrow, Page and End keys
    // would scroll into sight.
    void Draw(double factor)
    {
        setTransform(QTransform::fromScale(factor, factor));
        setSceneRect(QRectF(QPointF(0, 0), QSizeF(size()) / factor));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Lines of one logical pixel stay visible, if softer, at a fraction of a device pixel; at
        // a device pixel or more they are drawn whole pixels wide, as crisp as at full size.
        // Decided as the view paints: the window may go to a screen of another scale after it
        // was given its factor.
        const bool smooth = transform().m11() * devicePixelRatio() < 1.0;
        if (renderHints().testFlag(QPainter::Antialiasing) != smooth)
            setRenderHint(QPainter::Antialiasing, smooth);
        QGraphicsView::paintEvent(event);
    }

private:
    QGraphicsScene scene_;
    HostedProxy *proxy_ = new HostedProxy; // the scene's
};

HostWindow::HostWindow(const QString &title, const QRect &design, double factor)
    : design_(design.size())
    , corner_(design.topLeft())
    , factor_(factor)
{
    setWindowTitle(title);
    // The main window covers every pixel of this one.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // No maximum size, so that the window can be maximised; its frame is asked for no sizing
    // borders once it is shown.
    const QSize size = DrawnSize(design_, factor);
    setMinimumSize(size);
    resize(size);
    move(design.topLeft()); // the frame's corner, where the window manager draws one
}

HostWindow::~HostWindow() = default;

void HostWindow::Hold(std::unique_ptr<QWidget> window)
{
    held_ = window.release();
    held_->setParent(this);
    held_->installEventFilter(this);
    Fit();
}

void HostWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        KeepFromDragResizing(*this);
        FollowScreen(*this, QRect(corner_, design_));
    }
}

void HostWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Fit();
}

bool HostWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The main window closed (its exit button) closes this one, which ends the program.
    if (watched == held_ && event->type() == QEvent::Close && !closing_) {
        closing_ = true;
        close();
    }
    return QWidget::eventFilter(watched, event);
}

void HostWindow::Fit()
{
    if (!held_)
        return;
    // At a fractional scale the window's logical size is its device size rounded, up to a pixel
    // short of the size it was given: the factor of the size given, not of one a pixel smaller.
    const double ratio = devicePixelRatio();
    const int rounded = ratio != std::floor(ratio) ? 1 : 0;
    factor_ = DrawnFactor(design_, size() + QSize(rounded, rounded));
    if (factor_ < 1.0)
        ShowSmaller();
    else
        ShowWhole();
}

void HostWindow::ShowWhole()
{
    QWidget *focus = nullptr;
    if (view_ && view_->Holds(*held_)) {
        focus = held_->focusWidget();
        view_->Release();
        view_->hide();
        held_->setParent(this);
    }
    held_->setGeometry(QRect(QPoint(0, 0), size().expandedTo(design_)));
    held_->show();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void HostWindow::ShowSmaller()
{
    const QSize inner = InnerSize(design_, size(), factor_);
    if (!view_)
        view_ = new HostedView(*this);
    view_->setGeometry(rect());
    view_->Draw(factor_);
    if (view_->Holds(*held_)) {
        held_->resize(inner);
        return;
    }
    QWidget *focus = held_->focusWidget();
    held_->hide();
    held_->setParent(nullptr); // a proxy takes only a window of its own
    held_->resize(inner);
    // In the view before the window is shown there: its widgets look for the native window that
    // their pointer events come through as they are shown.
    view_->show();
    view_->Take(*held_);
    held_->show();
    view_->setFocus(Qt::OtherFocusReason);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    else if (QWidget *first = FirstTabStop(*held_))
        first->setFocus(Qt::ActiveWindowFocusReason);
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    if (!closing_ && held_) {
        closing_ = true;
        held_->close();
    }
    QWidget::closeEvent(event);
}

} // namespace ui
