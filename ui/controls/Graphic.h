// Graphic controls: shapes, labels and images that are not widgets of their own but are painted
// by their parent surface, in the order they were created, each later one over the earlier ones.
// Widgets on the same surface lie above all of them.
#pragma once

#include "controls/Look.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Surface;

class GraphicControl
{
public:
    GraphicControl(Surface &parent, QString name, QRect bounds);
    virtual ~GraphicControl();
    GraphicControl(const GraphicControl &) = delete;
    GraphicControl &operator=(const GraphicControl &) = delete;

    const QString &Name() const { return name_; }
    Surface &Parent() const { return parent_; }

    QRect BoundsRect() const { return bounds_; }
    int Left() const { return bounds_.x(); }
    int Top() const { return bounds_.y(); }
    int Width() const { return bounds_.width(); }
    int Height() const { return bounds_.height(); }
    // Setting a value the control already has changes nothing; a change repaints the old and the
    // new place and nothing else.
    void SetBounds(QRect bounds);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // What a listener hears a picture called, where the picture means something; a label is
    // called by its caption. Nothing unless set: a shape without a name is decoration.
    const QString &AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(QString name) { accessibleName_ = std::move(name); }
    // What a listener hears of the control beyond its name; nothing unless set.
    const QString &Description() const { return description_; }
    void SetDescription(QString description) { description_ = std::move(description); }

    // Right and bottom edges exclusive; a control of width or height 0 contains no point.
    bool Contains(QPoint p) const;

    virtual void Paint(QPainter &painter) const = 0;

protected:
    void Invalidate() const;

private:
    Surface &parent_;
    QString name_;
    QRect bounds_;
    bool enabled_ = true;
    bool visible_ = true;
    QString accessibleName_;
    QString description_;
};

enum class ShapeForm { Rectangle, Circle };

// A black outline of one pixel around a fill.
class Shape final : public GraphicControl
{
public:
    Shape(Surface &parent, QString name, QRect bounds, ShapeForm form, std::string_view brush);

    ShapeForm Form() const { return form_; }
    void Paint(QPainter &painter) const override;

private:
    ShapeForm form_;
    std::string brush_; // a colour name, looked up at every paint
};

// One line of text from the top-left corner, on the parent's colour. Its bounds follow its caption:
// the caption's width in its font and the font's design line height.
class Label final : public GraphicControl
{
public:
    Label(Surface &parent, QString name, QPoint topLeft, QString caption, FontKey font);

    const QString &Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    FontKey Font() const { return font_; }

    void Paint(QPainter &painter) const override;

private:
    QRect AutoSized(QPoint topLeft) const;

    QString caption_;
    FontKey font_;
};

// A square picture at its own size from the top-left corner; its transparent pixels show what lies
// beneath. It is drawn from its drawing at the display's device pixels, so that a scaled display
// shows it as sharp as any other.
class Image final : public GraphicControl
{
public:
    using Drawing = QImage (*)(int pixels);
    Image(Surface &parent, QString name, QRect bounds, Drawing drawing, int size);
    void Paint(QPainter &painter) const override;

private:
    Drawing drawing_;
    int size_; // logical pixels
    mutable QImage picture_; // the last one drawn, kept for as long as the scale stays
};

// A widget that paints its background and then its graphic controls. It owns them.
class Surface : public QWidget
{
    Q_OBJECT

public:
    Surface(QWidget *parent, std::string_view colour);

    QColor Colour() const { return ColourValue(colour_); }
    std::string_view ColourName() const { return colour_; }

    template <typename Control, typename... Args> Control *Add(Args &&...args)
    {
        auto control = std::make_unique<Control>(*this, std::forward<Args>(args)...);
        Control *raw = control.get();
        graphics_.push_back(std::move(control));
        return raw;
    }
    const std::vector<std::unique_ptr<GraphicControl>> &Graphics() const { return graphics_; }

    // The top-most graphic control at a point that is visible and enabled, or nullptr.
    GraphicControl *GraphicAt(QPoint p) const;

    // The windowed children in their tab order, for moving the focus among siblings.
    void AppendToTabOrder(QWidget *child) { tabOrder_.push_back(child); }
    const std::vector<QWidget *> &TabOrder() const { return tabOrder_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    virtual void PaintBackground(QPainter &painter, const QRect &dirty);

private:
    std::string colour_;
    std::vector<std::unique_ptr<GraphicControl>> graphics_;
    std::vector<QWidget *> tabOrder_;
};

} // namespace ui
