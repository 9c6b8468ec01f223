#include "controls/Accessible.h"

#include "controls/Graphic.h"
#include "controls/Windowed.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace ui {

namespace {

    // One line of plain text that a listener reads but cannot change: no caret, no selection.
    class LineText : public QAccessibleTextInterface
    {
    public:
        void selection(int, int *start, int *end) const override { *start = *end = 0; }
        int selectionCount() const override { return 0; }
        void addSelection(int, int) override { }
        void removeSelection(int) override { }
        void setSelection(int, int, int) override { }
        int cursorPosition() const override { return 0; }
        void setCursorPosition(int) override { }
        QString text(int start, int end) const override
        {
            const QString line = Line();
            start = std::clamp(start, 0, int(line.size()));
            end = end < 0 ? int(line.size()) : std::clamp(end, start, int(line.size()));
            return line.mid(start, end - start);
        }
        int characterCount() const override { return int(Line().size()); }
        QRect characterRect(int offset) const override
        {
            const QString line = Line();
            if (offset < 0 || offset >= line.size())
                return {};
            const QFontMetrics metrics(LineFont());
            const QRect r = LineRect();
            return {r.left() + metrics.horizontalAdvance(line.left(offset)), r.top(),
                    metrics.horizontalAdvance(line.at(offset)), r.height()};
        }
        int offsetAtPoint(const QPoint &point) const override
        {
            for (int i = 0; i < characterCount(); ++i) {
                if (characterRect(i).contains(point))
                    return i;
            }
            return -1;
        }
        void scrollToSubstring(int, int) override { }
        QString attributes(int, int *start, int *end) const override
        {
            *start = 0;
            *end = characterCount();
            return {};
        }

    protected:
        virtual QString Line() const = 0;
        virtual QFont LineFont() const = 0;
        // Where the line is drawn, in screen coordinates: it starts at the left edge.
        virtual QRect LineRect() const = 0;
    };

    // Which edit box each label captions, and back.
    std::unordered_map<const GraphicControl *, Edit *> &Captioned()
    {
        static std::unordered_map<const GraphicControl *, Edit *> map;
        return map;
    }
    const Label *CaptionOf(const Edit &edit)
    {
        for (const auto &[label, captioned] : Captioned()) {
            if (captioned == &edit)
                return static_cast<const Label *>(label);
        }
        return nullptr;
    }

    // A painted label: a static text whose name and text are its caption.
    class LabelAccessible final : public QAccessibleInterface, public LineText
    {
    public:
        explicit LabelAccessible(const Label &label)
            : label_(label)
        { }

        // Made when first asked for and destroyed with the label, so it never outlives it.
        bool isValid() const override { return true; }
        QObject *object() const override { return nullptr; }
        QWindow *window() const override { return Surface().window()->windowHandle(); }
        QAccessibleInterface *parent() const override
        {
            return QAccessible::queryAccessibleInterface(&Surface());
        }
        QAccessibleInterface *child(int) const override { return nullptr; }
        int childCount() const override { return 0; }
        int indexOfChild(const QAccessibleInterface *) const override { return -1; }
        QAccessibleInterface *childAt(int, int) const override { return nullptr; }
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
                QAccessible::Relation match) const override
        {
            const auto captioned = Captioned().find(&label_);
            if (captioned == Captioned().end() || !(match & QAccessible::Labelled))
                return {};
            return {{QAccessible::queryAccessibleInterface(captioned->second),
                    QAccessible::Labelled}};
        }

        using LineText::text;
        QString text(QAccessible::Text t) const override
        {
            switch (t) {
            case QAccessible::Name: return label_.Caption();
            case QAccessible::Description: return label_.Description();
            default: return {};
            }
        }
        void setText(QAccessible::Text, const QString &) override { }
        QRect rect() const override
        {
            const QRect r = label_.BoundsRect();
            return {Surface().mapToGlobal(r.topLeft()), r.size()};
        }
        QAccessible::Role role() const override { return QAccessible::StaticText; }
        QAccessible::State state() const override
        {
            // A label takes no input, so it is never reported disabled: the engraved look of a
            // disabled one is its style, and its text is there to be read all the same.
            QAccessible::State s;
            s.readOnly = true;
            s.invisible = !label_.Visible() || !Surface().isVisible();
            s.offscreen = s.invisible;
            return s;
        }
        void *interface_cast(QAccessible::InterfaceType t) override
        {
            return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                                   : nullptr;
        }

    protected:
        QString Line() const override { return label_.Caption(); }
        QFont LineFont() const override { return Font(label_.Font()); }
        QRect LineRect() const override { return rect(); }

    private:
        ui::Surface &Surface() const { return label_.Parent(); }

        const Label &label_;
    };

    // The labels made known to assistive technology, each with its interface's id.
    std::unordered_map<const GraphicControl *, QAccessible::Id> &Known()
    {
        static std::unordered_map<const GraphicControl *, QAccessible::Id> known;
        return known;
    }

    QAccessibleInterface *InterfaceOf(const Label &label)
    {
        auto [at, made] = Known().try_emplace(&label, 0);
        if (made)
            at->second = QAccessible::registerAccessibleInterface(new LabelAccessible(label));
        return QAccessible::accessibleInterface(at->second);
    }

    // A label with no text has nothing to say and is left out.
    bool Readable(const GraphicControl &g)
    {
        const auto *label = dynamic_cast<const Label *>(&g);
        return label && !label->Caption().isEmpty();
    }

    // A surface: its readable labels first, in the order they are painted, then its widgets.
    class SurfaceAccessible final : public QAccessibleWidget
    {
    public:
        SurfaceAccessible(Surface *surface, QAccessible::Role role)
            : QAccessibleWidget(surface, role)
        { }

        int childCount() const override
        {
            return int(Labels().size()) + QAccessibleWidget::childCount();
        }
        QAccessibleInterface *child(int index) const override
        {
            const std::vector<const Label *> labels = Labels();
            if (index < 0)
                return nullptr;
            if (index < int(labels.size()))
                return InterfaceOf(*labels[std::size_t(index)]);
            return QAccessibleWidget::child(index - int(labels.size()));
        }
        int indexOfChild(const QAccessibleInterface *child) const override
        {
            const std::vector<const Label *> labels = Labels();
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const auto known = Known().find(labels[i]);
                if (known != Known().end()
                        && QAccessible::accessibleInterface(known->second) == child)
                    return int(i);
            }
            const int widget = QAccessibleWidget::indexOfChild(child);
            return widget < 0 ? -1 : int(labels.size()) + widget;
        }
        QAccessibleInterface *childAt(int x, int y) const override
        {
            // Widgets lie above everything painted, a later one above an earlier one; of the
            // labels, the last painted is on top. Hidden ones are not there to be found.
            auto shownAt = [x, y](QAccessibleInterface *child) {
                return child && !child->state().invisible && child->rect().contains(x, y);
            };
            const std::vector<const Label *> labels = Labels();
            for (int i = QAccessibleWidget::childCount() - 1; i >= 0; --i) {
                if (QAccessibleInterface *widget = QAccessibleWidget::child(i); shownAt(widget))
                    return widget;
            }
            for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
                if (QAccessibleInterface *label = InterfaceOf(**it); shownAt(label))
                    return label;
            }
            return nullptr;
        }

    private:
        std::vector<const Label *> Labels() const
        {
            std::vector<const Label *> labels;
            for (const auto &g : static_cast<Surface *>(widget())->Graphics()) {
                if (Readable(*g))
                    labels.push_back(static_cast<const Label *>(g.get()));
            }
            return labels;
        }
    };

    // An edit box that no one can type into: its text is to be read, so it is read-only and
    // enabled to a listener, though disabled to the pointer and the keys.
    class ReadOnlyBoxAccessible final : public QAccessibleWidget, public LineText
    {
    public:
        explicit ReadOnlyBoxAccessible(Edit *edit)
            : QAccessibleWidget(edit, QAccessible::EditableText)
        { }

        using LineText::text;
        QString text(QAccessible::Text t) const override
        {
            if (t == QAccessible::Value)
                return Box().text();
            if (t == QAccessible::Name && Box().accessibleName().isEmpty()) {
                if (const Label *caption = CaptionOf(Box()))
                    return caption->Caption();
            }
            return QAccessibleWidget::text(t);
        }
        QAccessible::State state() const override
        {
            QAccessible::State s = QAccessibleWidget::state();
            s.disabled = false;
            s.readOnly = true;
            s.editable = false;
            s.focusable = false;
            return s;
        }
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
                QAccessible::Relation match) const override
        {
            auto found = QAccessibleWidget::relations(match);
            if (const Label *caption = CaptionOf(Box()); caption && (match & QAccessible::Label))
                found.append({InterfaceOf(*caption), QAccessible::Label});
            return found;
        }
        // Nothing to do: it cannot be pressed or focused.
        QStringList actionNames() const override { return {}; }
        void *interface_cast(QAccessible::InterfaceType t) override
        {
            if (t == QAccessible::TextInterface)
                return static_cast<QAccessibleTextInterface *>(this);
            return QAccessibleWidget::interface_cast(t);
        }

    protected:
        QString Line() const override { return Box().text(); }
        QFont LineFont() const override { return Box().font(); }
        QRect LineRect() const override
        {
            // Inside the frame and the box's own margin, the height of one line, centred.
            const int frame = Box().style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
            const int height = QFontMetrics(Box().font()).height();
            const QRect r = rect();
            return {r.left() + frame, r.top() + (r.height() - height) / 2, r.width() - 2 * frame,
                    height};
        }

    private:
        Edit &Box() const { return *static_cast<Edit *>(widget()); }
    };

    // A radio button takes a click anywhere on its rectangle, so it reports the whole rectangle,
    // where Qt's own reports only the mark and the caption.
    class RadioAccessible final : public QAccessibleWidget
    {
    public:
        explicit RadioAccessible(RadioButton *radio)
            : QAccessibleWidget(radio, QAccessible::RadioButton)
        { }

        QString text(QAccessible::Text t) const override
        {
            if (t == QAccessible::Name && Radio().accessibleName().isEmpty())
                return Radio().text();
            return QAccessibleWidget::text(t);
        }
        QAccessible::State state() const override
        {
            QAccessible::State s = QAccessibleWidget::state();
            s.checkable = true;
            s.checked = Radio().isChecked();
            s.pressed = Radio().isDown();
            return s;
        }
        // A disabled one offers nothing to do, as Qt's buttons do.
        QStringList actionNames() const override
        {
            if (!Radio().isEnabled())
                return QAccessibleWidget::actionNames();
            return QStringList(toggleAction()) + QAccessibleWidget::actionNames();
        }
        void doAction(const QString &action) override
        {
            if (action == toggleAction() && Radio().isEnabled())
                Radio().click(); // as the player's click: it checks this one of the pair
            else
                QAccessibleWidget::doAction(action);
        }

    private:
        RadioButton &Radio() const { return *static_cast<RadioButton *>(widget()); }
    };

    QAccessibleInterface *Factory(const QString &className, QObject *object)
    {
        // Asked for each class of the object from its own upwards; we answer only for the
        // object's own class, so that Qt's interfaces for its widgets stay as they are.
        if (!object || !object->isWidgetType()
                || className != QLatin1String(object->metaObject()->className()))
            return nullptr;
        auto *widget = static_cast<QWidget *>(object);
        if (auto *edit = qobject_cast<Edit *>(widget))
            return new ReadOnlyBoxAccessible(edit);
        if (auto *radio = qobject_cast<RadioButton *>(widget))
            return new RadioAccessible(radio);
        if (auto *panel = qobject_cast<GroupBox *>(widget))
            return new SurfaceAccessible(panel, QAccessible::Grouping);
        if (auto *surface = qobject_cast<Surface *>(widget))
            return new SurfaceAccessible(surface, QAccessible::Client);
        // A plain top-level window, not a dialog, a tool tip or a popup: a frame with its title.
        if (widget->isWindow() && widget->windowType() == Qt::Window)
            return new QAccessibleWidget(widget, QAccessible::Window);
        return nullptr;
    }

    // Sends an event about a label; Qt drops it while no one listens.
    void Send(const Label &label, QAccessible::Event type)
    {
        QAccessibleEvent event(InterfaceOf(label), type);
        QAccessible::updateAccessibility(&event);
    }

    void SendChildrenChanged(const Surface &surface)
    {
        QAccessibleEvent event(const_cast<Surface *>(&surface), QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }

} // namespace

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void Captions(const Label &label, Edit &edit)
{
    Captioned()[&label] = &edit;
    QObject::connect(&edit, &QObject::destroyed, [&label] { Captioned().erase(&label); });
}

void CaptionChanged(const Label &label, const QString &before)
{
    if (before.isEmpty() != label.Caption().isEmpty()) {
        SendChildrenChanged(label.Parent()); // it comes into the tree or leaves it
        return;
    }
    // A screen reader speaks a changed text of a static text; a client that reads names hears
    // of the new name.
    QAccessibleTextUpdateEvent text(InterfaceOf(label), 0, before, label.Caption());
    QAccessible::updateAccessibility(&text);
    Send(label, QAccessible::NameChanged);
}

void VisibilityChanged(const GraphicControl &control)
{
    if (!Readable(control))
        return;
    const auto &label = static_cast<const Label &>(control);
    Send(label, control.Visible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
}

void Destroyed(const GraphicControl &control)
{
    Captioned().erase(&control);
    const auto known = Known().find(&control);
    if (known == Known().end())
        return;
    QAccessible::deleteAccessibleInterface(known->second);
    Known().erase(known);
}

} // namespace ui
