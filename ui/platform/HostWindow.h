// The program's one top-level window, which holds the main window. Wherever the desktop gives it at
// least the main window's designed size, the main window is its ordinary child, at that size or
// larger. Wherever the desktop gives it less (a tile, a snap, another client's size request, a
// screen too small), the main window is drawn smaller, whole, through a graphics view, and keeps
// its designed size, so that nothing the main window reads about its own size ever says less.
// Qt's widgets draw nothing smaller than one device pixel to a logical one, hence the view, which
// draws them at any scale and passes the pointer and the keys on to them in their own pixels. The
// native window stays the same throughout, so whatever watches it keeps watching.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace ui {

class HostedView;

class HostWindow final : public QWidget
{
public:
    // An empty window with `title`, to hold a window designed at `design` (place and size on the
    // screen, frame excluded), drawn at `factor` to begin with. It can be shown before it holds
    // anything, so that the window system maps it while the main window is made.
    HostWindow(const QString &title, const QRect &design, double factor);
    ~HostWindow() override;

    // Takes the main window and shows it here from now on. Closing it closes this window.
    void Hold(std::unique_ptr<QWidget> window);

    // The factor the main window is drawn at: 1 at full size, else whole hundredths.
    double Factor() const { return factor_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Draws the main window whole or smaller, as the room this window has now allows.
    void Fit();
    void ShowWhole();
    void ShowSmaller();

    QSize design_;
    QPoint corner_; // the frame's designed place
    double factor_;
    QPointer<QWidget> held_;
    HostedView *view_ = nullptr; // while drawn smaller
    bool shownOnce_ = false;
    bool closing_ = false;
};

} // namespace ui
