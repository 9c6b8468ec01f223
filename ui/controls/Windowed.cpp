#include "controls/Windowed.h"

#include "controls/Accessible.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace ui {

namespace {

    bool HoldsFocus(const QWidget &control)
    {
        const QWidget *focus = control.window()->focusWidget();
        return focus && (focus == &control || control.isAncestorOf(focus));
    }

    // Any windowed control takes the focus from an arrow key, a panel too, while it is enabled
    // and shown.
    bool CanFocus(const QWidget &w)
    {
        return w.isEnabled() && w.isVisible();
    }

    // Right and Down go forward through the parent's controls in tab order, Left and Up back,
    // wrapping, whether or not a control is a tab stop.
    bool MoveAmongSiblings(QWidget &focused, const QKeyEvent &event)
    {
        int step = 0;
        switch (event.key()) {
        case Qt::Key_Right:
        case Qt::Key_Down: step = 1; break;
        case Qt::Key_Left:
        case Qt::Key_Up: step = -1; break;
        default: return false;
        }
        const auto *parent = dynamic_cast<const Surface *>(focused.parentWidget());
        if (!parent)
            return false;
        const std::vector<QWidget *> &siblings = parent->TabOrder();
        const auto at = std::find(siblings.begin(), siblings.end(), &focused);
        if (at == siblings.end())
            return false;
        const auto count = static_cast<std::ptrdiff_t>(siblings.size());
        std::ptrdiff_t i = at - siblings.begin();
        for (std::ptrdiff_t n = 1; n < count; ++n) {
            i = (i + step + count) % count;
            QWidget &next = *siblings[static_cast<std::size_t>(i)];
            if (CanFocus(next)) {
                next.setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return true; // the key is used even when no other sibling can take the focus
    }

    class SchemeFollower final : public QObject
    {
    public:
        SchemeFollower(QWidget &control, std::function<void(QPalette &)> colours)
            : QObject(&control)
            , control_(control)
            , colours_(std::move(colours))
        {
            Apply();
            control.installEventFilter(this);
        }

        bool eventFilter(QObject *, QEvent *event) override
        {
            // Setting the palette here brings one more change, which needs nothing.
            if (event->type() == QEvent::PaletteChange && !applying_)
                Apply();
            return false;
        }

    private:
        void Apply()
        {
            applying_ = true;
            QPalette p = control_.palette();
            colours_(p);
            control_.setPalette(p);
            applying_ = false;
        }

        QWidget &control_;
        std::function<void(QPalette &)> colours_;
        bool applying_ = false;
    };

    // Draws the outline of the rectangle from (left, top) to (right, bottom), both exclusive.
    void Outline(QPainter &painter, int left, int top, int right, int bottom, const QColor &colour)
    {
        if (right <= left || bottom <= top)
            return;
        painter.fillRect(left, top, right - left, 1, colour);
        painter.fillRect(left, bottom - 1, right - left, 1, colour);
        painter.fillRect(left, top, 1, bottom - top, colour);
        painter.fillRect(right - 1, top, 1, bottom - top, colour);
    }

} // namespace

void LeaveFocusOnWindow(QWidget &control)
{
    if (HoldsFocus(control))
        control.window()->setFocus(Qt::OtherFocusReason);
}

void SetEnabled(QWidget &control, bool enabled)
{
    if (!enabled)
        LeaveFocusOnWindow(control);
    control.setEnabled(enabled);
}

void SetVisible(QWidget &control, bool visible)
{
    if (control.isHidden() != visible)
        return; // already so
    if (!visible)
        LeaveFocusOnWindow(control);
    control.setVisible(visible);
    VisibilityChanged(control);
}

void FollowScheme(QWidget &control, std::function<void(QPalette &)> colours)
{
    new SchemeFollower(control, std::move(colours));
}

Button::Button(Surface &parent, const QString &caption)
    : QPushButton(caption, &parent)
{ }

void Button::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    if (!MoveAmongSiblings(*this, *event))
        QPushButton::keyPressEvent(event);
}

RadioButton::RadioButton(Surface &parent, const QString &caption)
    : QRadioButton(caption, &parent)
{
    // Of a group only the checked radio button is a tab stop; Qt skips the others going forward
    // but not going back. A click or an arrow key still gives the focus to any of them.
    auto tabStopWhenChecked = [this](bool checked) {
        setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    };
    tabStopWhenChecked(isChecked());
    connect(this, &QRadioButton::toggled, this, tabStopWhenChecked);
}

bool RadioButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void RadioButton::focusInEvent(QFocusEvent *event)
{
    // Qt makes the focused button of a group its tab stop in place of the checked one; keep the
    // checked one.
    QRadioButton::focusInEvent(event);
    for (QObject *sibling : parent()->children()) {
        if (auto *radio = qobject_cast<RadioButton *>(sibling))
            radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void RadioButton::keyPressEvent(QKeyEvent *event)
{
    if (!MoveAmongSiblings(*this, *event))
        QRadioButton::keyPressEvent(event);
}

Edit::Edit(Surface &parent)
    : QLineEdit(&parent)
{
    FollowScheme(*this, [](QPalette &p) {
        p.setColor(QPalette::Disabled, QPalette::Base, ColourValue("clWindow"));
    });
}

GroupBox::GroupBox(Surface &parent)
    : Surface(&parent, parent.ColourName()) // a panel takes its parent's colour
{ }

void GroupBox::keyPressEvent(QKeyEvent *event)
{
    if (!MoveAmongSiblings(*this, *event))
        Surface::keyPressEvent(event);
}

void GroupBox::PaintBackground(QPainter &painter, const QRect &dirty)
{
    Surface::PaintBackground(painter, dirty);
    const int half = LineHeight(FontKey::W) / 2; // 6: the frame's top runs through the caption line
    const int w = width();
    const int h = height();
    Outline(painter, 1, half, w, h, ColourValue("clBtnHighlight"));
    Outline(painter, 0, half - 1, w - 1, h - 1, ColourValue("clBtnShadow"));
}

} // namespace ui
