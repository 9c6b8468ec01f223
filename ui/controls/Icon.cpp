#include "controls/Icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <map>

namespace ui {

namespace {

    const QColor Outline {0, 0, 0};
    const QColor Fill {224, 224, 224};

    // Coordinates on the 32 x 32 design grid.
    constexpr QRectF Ball {3.5, 3.5, 11, 11};
    constexpr QRectF Bar {2.5, 25.5, 27, 4};
    constexpr QPointF PathStart {10, 14}; // just below the ball
    constexpr QPointF Bounce {16, 25}; // the middle of the bar's top edge
    constexpr QPointF PathEnd {26, 7};

    class IconEngine final : public QIconEngine
    {
    public:
        QIconEngine *clone() const override { return new IconEngine; }

        void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
        {
            const qreal scale = painter->device()->devicePixelRatioF();
            QImage image = DrawIcon(qRound(std::min(rect.width(), rect.height()) * scale));
            image.setDevicePixelRatio(scale);
            painter->drawImage(rect.topLeft(), image);
        }

        QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
        {
            // The window system asks for the same sizes more than once while the window is
            // being made (on X11 twice over, for four sizes), so each is drawn only once.
            const int side = std::min(size.width(), size.height());
            auto drawn = drawn_.find(side);
            if (drawn == drawn_.end())
                drawn = drawn_.emplace(side, QPixmap::fromImage(DrawIcon(side))).first;
            return drawn->second;
        }

        // What an X11 window carries with it for the window manager's title bar, task bar and
        // window switcher; larger pictures come from the installed icons. Without a list Qt
        // draws 16, 32, 64 and 128 at every start, more than half of the icon's cost being the
        // 128 that nothing there shows. Other platforms ask pixmap() for the sizes they need.
        QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
        {
            return {{16, 16}, {32, 32}, {48, 48}};
        }

        QPixmap scaledPixmap(
                const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
        {
            QPixmap drawn = pixmap(size * scale, mode, state);
            drawn.setDevicePixelRatio(scale);
            return drawn;
        }

    private:
        std::map<int, QPixmap> drawn_;
    };

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new IconEngine);
}

QImage DrawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, size != IconDesignSize);
    p.scale(size / double(IconDesignSize), size / double(IconDesignSize));

    p.setPen(QPen(Outline, 1));
    p.setBrush(Fill);
    p.drawEllipse(Ball);
    p.drawRect(Bar);

    // The ball's way down to the bar and up again to the right.
    QPen line(Outline, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    QPainterPath path(PathStart);
    path.lineTo(Bounce);
    path.lineTo(PathEnd);
    p.drawPath(path);

    // Arrowhead pointing along the last leg.
    p.setPen(Qt::NoPen);
    p.setBrush(Outline);
    p.drawPolygon(QPolygonF {{PathEnd.x() + 2.5, PathEnd.y() - 3.5},
            {PathEnd.x() - 4.0, PathEnd.y() - 0.5}, {PathEnd.x() + 1.5, PathEnd.y() + 4.0}});
    return image;
}

} // namespace ui
