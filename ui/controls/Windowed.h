// Windowed controls: push button, edit box, group box and radio button, each a Qt widget lying
// above everything painted on its parent, a later-created one above an earlier one.
#pragma once

#include "controls/Graphic.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace ui {

// Enabling and showing with the classic focus rule: a control that holds the keyboard focus and is
// disabled or hidden hands the focus to the window itself, not to the next control.
void SetEnabled(QWidget &control, bool enabled);
void SetVisible(QWidget &control, bool visible);
// What disabling or hiding does to the focus, alone: a control that holds the keyboard focus, or
// holds a control that does, hands it to the window itself.
void LeaveFocusOnWindow(QWidget &control);

// Sets colours of a control's palette now and again whenever the palette changes, as it does when
// the desktop changes its scheme while the program runs; the colours are read anew each time.
void FollowScheme(QWidget &control, std::function<void(QPalette &)> colours);

// Enter presses the focused button as Space does; the arrow keys move among its siblings.
class Button final : public QPushButton
{
    Q_OBJECT

public:
    Button(Surface &parent, const QString &caption);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A click anywhere on its rectangle checks it, not only on the mark and the caption.
class RadioButton final : public QRadioButton
{
    Q_OBJECT

public:
    RadioButton(Surface &parent, const QString &caption);

protected:
    // The whole rectangle takes a click, not only the mark and the caption.
    bool hitButton(const QPoint &pos) const override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// A single-line edit box whose background stays the window colour while it is disabled.
class Edit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit Edit(Surface &parent);
};

// A panel with an empty caption: its colour and an etched frame whose top edge lies half a text
// line down, with graphic controls of its own painted over them. It is no tab stop, but the arrow
// keys give it the focus among its siblings, and move it on from there.
class GroupBox final : public Surface
{
    Q_OBJECT

public:
    explicit GroupBox(Surface &parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void PaintBackground(QPainter &painter, const QRect &dirty) override;
};

} // namespace ui
