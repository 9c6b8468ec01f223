#include "controls/Graphic.h"

#include "controls/Accessible.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace ui {

GraphicControl::GraphicControl(Surface &parent, QString name, QRect bounds)
    : parent_(parent)
    , name_(std::move(name))
    , bounds_(bounds)
{ }

GraphicControl::~GraphicControl()
{
    Destroyed(*this);
}

void GraphicControl::SetBounds(QRect bounds)
{
    if (bounds == bounds_)
        return;
    Invalidate();
    bounds_ = bounds;
    Invalidate();
}

void GraphicControl::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Invalidate();
}

void GraphicControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    // Invalidate paints only visible controls, so ask for the place whichever way it went.
    parent_.update(bounds_);
    VisibilityChanged(*this);
}

bool GraphicControl::Contains(QPoint p) const
{
    return p.x() >= Left() && p.x() < Left() + Width() && p.y() >= Top()
            && p.y() < Top() + Height();
}

void GraphicControl::Invalidate() const
{
    if (visible_ && !bounds_.isEmpty())
        parent_.update(bounds_);
}

Shape::Shape(Surface &parent, QString name, QRect bounds, ShapeForm form, std::string_view brush)
    : GraphicControl(parent, std::move(name), bounds)
    , form_(form)
    , brush_(brush)
{ }

void Shape::Paint(QPainter &painter) const
{
    const QRect r = BoundsRect();
    if (r.isEmpty())
        return;
    const QColor fill = ColourValue(brush_);
    if (form_ == ShapeForm::Rectangle) {
        // The outline on the outermost pixels, the fill inside; a shape one pixel high or wide is
        // all outline.
        painter.fillRect(r, Qt::black);
        const QRect inside = r.adjusted(1, 1, -1, -1);
        if (!inside.isEmpty())
            painter.fillRect(inside, fill);
        return;
    }
    // The largest circle that fits, centred in the bounds.
    const int d = std::min(r.width(), r.height());
    const QRect circle(r.x() + (r.width() - d) / 2, r.y() + (r.height() - d) / 2, d, d);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill);
    // The pen runs along the middle of the outermost pixels, so that at any scale of the display
    // it covers them and nothing outside.
    painter.drawEllipse(QRectF(circle).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

Label::Label(Surface &parent, QString name, QPoint topLeft, QString caption, FontKey font)
    : GraphicControl(parent, std::move(name), {})
    , caption_(std::move(caption))
    , font_(font)
{
    SetBounds(AutoSized(topLeft));
}

QRect Label::AutoSized(QPoint topLeft) const
{
    // An empty caption is measured as one space, so an empty label still has a size.
    const QString measured = caption_.isEmpty() ? QStringLiteral(" ") : caption_;
    const int width = QFontMetrics(ui::Font(font_)).horizontalAdvance(measured);
    return {topLeft, QSize(width, LineHeight(font_))};
}

void Label::SetCaption(const QString &caption)
{
    if (caption == caption_)
        return;
    Invalidate(); // the text changes even where the bounds stay
    const QString before = std::exchange(caption_, caption);
    SetBounds(AutoSized(BoundsRect().topLeft()));
    Invalidate();
    CaptionChanged(*this, before);
}

void Label::Paint(QPainter &painter) const
{
    const QRect r = BoundsRect();
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    const QColor surface = Parent().Colour();
    painter.fillRect(r, surface);
    painter.setFont(ui::Font(font_));
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    if (Enabled()) {
        painter.setPen(FontColourOn(font_, surface));
        painter.drawText(r, flags, caption_);
    } else {
        // Engraved: a lit copy one pixel down and right, the shaded text over it. Disabled text
        // is meant to recede, so it keeps the desktop's colours.
        painter.setPen(ColourValue("clBtnHighlight"));
        painter.drawText(r.translated(1, 1), flags, caption_);
        painter.setPen(ColourValue("clBtnShadow"));
        painter.drawText(r, flags, caption_);
    }
    painter.restore();
}

Image::Image(Surface &parent, QString name, QRect bounds, Drawing drawing, int size)
    : GraphicControl(parent, std::move(name), bounds)
    , drawing_(drawing)
    , size_(size)
{ }

void Image::Paint(QPainter &painter) const
{
    const qreal scale = painter.device()->devicePixelRatioF();
    const int pixels = qRound(size_ * scale);
    if (picture_.isNull() || picture_.width() != pixels) {
        picture_ = drawing_(pixels);
        picture_.setDevicePixelRatio(scale);
    }
    painter.save();
    painter.setClipRect(BoundsRect(), Qt::IntersectClip);
    painter.drawImage(BoundsRect().topLeft(), picture_);
    painter.restore();
}

Surface::Surface(QWidget *parent, std::string_view colour)
    : QWidget(parent)
    , colour_(colour)
{
    // Every pixel is painted here, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

GraphicControl *Surface::GraphicAt(QPoint p) const
{
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        GraphicControl &g = **it;
        if (g.Visible() && g.Enabled() && g.Contains(p))
            return &g;
    }
    return nullptr;
}

void Surface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    PaintBackground(painter, dirty);
    for (const auto &g : graphics_) {
        if (g->Visible() && g->BoundsRect().intersects(dirty))
            g->Paint(painter);
    }
}

void Surface::PaintBackground(QPainter &painter, const QRect &dirty)
{
    painter.fillRect(dirty, Colour());
}

} // namespace ui
