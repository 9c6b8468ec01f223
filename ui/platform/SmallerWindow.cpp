#include "platform/SmallerWindow.h"

#include "platform/ScreenFit.h"
#include "platform/WindowFrame.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>

#include <cmath>

namespace ui {

SmallerWindow::SmallerWindow(std::unique_ptr<QWidget> window, double factor)
    : window_(window.get())
    , factor_(factor)
{
    setWindowTitle(window->windowTitle());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lines of one logical pixel stay visible, if softer, at a fraction of a device pixel.
    setRenderHints(
            QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setTransform(QTransform::fromScale(factor, factor));
    const QSize minimum = window->minimumSize();
    setMinimumSize(
            int(std::ceil(minimum.width() * factor)), int(std::ceil(minimum.height() * factor)));
    resize(minimumSize());
    move(window->pos());

    // The window's pointer events come through this window's native one, which the window's
    // widgets look for as they are shown; made once its place and size are set, which it takes.
    create();
    window->installEventFilter(this);
    // The proxy shows the window as it takes it, and by then it must be in the view.
    proxy_ = new QGraphicsProxyWidget;
    scene_.addItem(proxy_);
    setScene(&scene_);
    proxy_->setWidget(window.release());
    proxy_->setPos(0, 0); // the window's place on the screen is this window's now
    window_->show();
    scene_.setFocusItem(proxy_);
    // A window of its own gets its first Tab stop focused as it is first activated; drawn here,
    // it takes the focus it already holds, so it is given that one now.
    QWidget *first = window_->nextInFocusChain();
    while (first != window_
            && !(first->focusPolicy() & Qt::TabFocus && first->isEnabled()
                    && first->isVisibleTo(window_)))
        first = first->nextInFocusChain();
    if (first != window_)
        first->setFocus(Qt::ActiveWindowFocusReason);
}

void SmallerWindow::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    if (!frameAsked_) {
        frameAsked_ = true;
        KeepFromDragResizing(*this);
        KeepInsideWorkArea(*this);
    }
}

void SmallerWindow::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    // Maximised, the window inside grows as it would on a screen of its own size.
    window_->resize(std::max(window_->minimumWidth(), int(std::floor(width() / factor_))),
            std::max(window_->minimumHeight(), int(std::floor(height() / factor_))));
    setSceneRect(QRectF(QPointF(0, 0), QSizeF(window_->size())));
}

void SmallerWindow::closeEvent(QCloseEvent *event)
{
    if (!closing_) {
        closing_ = true;
        window_->close();
    }
    QGraphicsView::closeEvent(event);
}

bool SmallerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::Close && !closing_) {
        closing_ = true;
        close();
    }
    return QGraphicsView::eventFilter(watched, event);
}

} // namespace ui
