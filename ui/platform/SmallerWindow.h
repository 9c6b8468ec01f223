// A window drawn smaller than its logical size where Qt's scale factor cannot: on a desktop at one
// device pixel to a logical one, Qt's widgets draw nothing smaller, so a screen smaller than the
// window would cut it off. A graphics view draws the window's widgets at any scale and passes the
// pointer and the keys on to them in their own coordinates, so the rules keep their logical
// pixels here too.
#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>

#include <memory>

class QGraphicsProxyWidget;

namespace ui {

class SmallerWindow final : public QGraphicsView
{
public:
    // `window` is a window never shown itself; it is shown here at `factor` of its size, with its
    // title. Closing either one closes both.
    SmallerWindow(std::unique_ptr<QWidget> window, double factor);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGraphicsScene scene_;
    QWidget *window_;
    QGraphicsProxyWidget *proxy_;
    double factor_;
    bool frameAsked_ = false;
    bool closing_ = false;
};

} // namespace ui
