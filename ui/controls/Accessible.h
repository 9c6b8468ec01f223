// What assistive technology (a screen reader, an automation tool) is told of our controls, through
// Qt's accessibility interfaces, which Qt hands on to AT-SPI on Linux and to UI Automation on
// Windows. Qt describes its own widgets; this adds what it cannot know:
// - a surface offers its painted labels as static texts, before its widgets; shapes and the image
//   are decoration and stay out;
// - a painted label announces a new caption (text and name changed) and its showing and hiding;
// - our edit box, which no one types into, is read-only to a listener, not disabled: it is there
//   to be read, and it takes its name from the label that captions it;
// - a radio button reports the whole rectangle that takes its click;
// - a panel is a group, and a top-level window a frame.
#pragma once

#include <QString>

class QWidget;

namespace ui {

class GraphicControl;
class Label;
class Edit;

// Lets Qt ask us for the interfaces of our controls; call it before the first control is made.
// Installing it more than once changes nothing.
void InstallAccessibility();

// `label` captions `edit`: the edit box is named by the label's caption, and each knows the other.
void Captions(const Label &label, Edit &edit);

// Told by the painted controls themselves, at each change; Qt drops the events while no assistive
// technology listens.
void CaptionChanged(const Label &label, const QString &before);
void VisibilityChanged(const GraphicControl &control);
void Destroyed(const GraphicControl &control);

} // namespace ui
