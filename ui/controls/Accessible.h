// What assistive technology (a screen reader, an automation tool) is told of our controls, through
// Qt's accessibility interfaces, which Qt hands on to AT-SPI on Linux and to UI Automation on
// Windows. Qt describes its own widgets; this adds what it cannot know:
// - a surface offers what is shown on it, its painted texts and named pictures first, then its
//   widgets; shapes without a name and the icon are decoration and stay out. A control that is
//   hidden is left out until it shows, and the surface tells of each that shows or hides;
// - a painted label announces a new caption (text and name changed) and its showing and hiding;
// - a painted control or our edit box can be captioned by another painted one, which names it;
//   the edit box, which no one types into, is read-only to a listener, not disabled;
// - some controls can be gathered under a node of their own, as a status bar, and painted lines
//   that are one text offered as that text, read as sentences;
// - something that happened is told once, as a notification;
// - a radio button reports the whole rectangle that takes its click;
// - a panel is a group, and a top-level window a frame.
#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace ui {

class GraphicControl;
class Label;
class Edit;
class Surface;

// Lets Qt ask us for the interfaces of our controls; call it before the first control is made.
// Installing it more than once changes nothing.
void InstallAccessibility();

// `caption` says what the other control is: an edit box is named by it, a label is read after it,
// and each knows the other.
void Captions(const GraphicControl &caption, Edit &edit);
void Captions(const GraphicControl &caption, const GraphicControl &captioned);

// Told by the painted controls themselves, at each change; Qt drops the events while no assistive
// technology listens.
void CaptionChanged(const Label &label, const QString &before);
void VisibilityChanged(const GraphicControl &control);
void Destroyed(const GraphicControl &control);
// Told by SetVisible when a widget shows or hides.
void VisibilityChanged(QWidget &control);

// Gathers controls of a surface as its status bar, which a screen reader reads on request.
void StatusBar(const Surface &surface, const std::vector<const GraphicControl *> &painted,
        const std::vector<QWidget *> &widgets);

// How a painted line runs on into the next when lines are read as one text: after a space, as a new
// sentence, as the rest of a word that a hyphen split at the line's end, or after a line-end hyphen
// that belongs to the words, as in a compound.
enum class RunOn { Space, NewSentence, SplitWord, Hyphenated };
struct TextLine
{
    const Label *Line;
    RunOn Next; // how it runs on into the next line
};
// Offers painted lines of a surface, one text broken for want of width, as that text read as
// sentences, in place of the lines.
void Paragraph(const Surface &surface, std::vector<TextLine> lines);
// A surface's paragraph as a listener reads it; empty where it has none.
QString ParagraphText(const Surface &surface);

// Tells a listener once of something that happened on the surface, as it happens: `what`, then
// its `details`.
void Announce(const Surface &surface, const QString &what, const QString &details = {});

} // namespace ui
