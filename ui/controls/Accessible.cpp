#include "controls/Accessible.h"

#include "controls/Graphic.h"
#include "controls/Windowed.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <variant>
#include <vector>

namespace ui {

namespace {

    // Plain text that a listener reads but cannot change: no caret, no selection.
    class ReadOnlyText : public QAccessibleTextInterface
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
    };

    // One line of such text, drawn in one font from the left edge of a rectangle.
    class LineText : public ReadOnlyText
    {
    public:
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

    protected:
        virtual QFont LineFont() const = 0;
        // Where the line is drawn, in screen coordinates.
        virtual QRect LineRect() const = 0;
    };

    // A control of a surface as a listener meets it: a painted one (a label, or a picture with a
    // name) or a widget.
    using Member = std::variant<const GraphicControl *, QWidget *>;

    // Which control captions which: a painted label or picture says what the other one is.
    std::vector<std::pair<const GraphicControl *, Member>> &Captioning()
    {
        static std::vector<std::pair<const GraphicControl *, Member>> pairs;
        return pairs;
    }
    const GraphicControl *CaptionOf(const Member &member)
    {
        for (const auto &[caption, captioned] : Captioning()) {
            if (captioned == member)
                return caption;
        }
        return nullptr;
    }
    const Member *CaptionedBy(const GraphicControl &caption)
    {
        for (const auto &[by, captioned] : Captioning()) {
            if (by == &caption)
                return &captioned;
        }
        return nullptr;
    }

    // What a painted control is called: a label by its caption, a picture by the name it was
    // given, if any.
    QString NameOf(const GraphicControl &g)
    {
        if (const auto *label = dynamic_cast<const Label *>(&g))
            return label->Caption();
        return g.AccessibleName();
    }

    // A painted control with nothing to say (shapes, the icon, an empty label) is left out.
    bool Readable(const GraphicControl &g)
    {
        return !NameOf(g).isEmpty();
    }

    // The painted controls made known to assistive technology, each with its interface's id.
    std::unordered_map<const GraphicControl *, QAccessible::Id> &Known()
    {
        static std::unordered_map<const GraphicControl *, QAccessible::Id> known;
        return known;
    }

    QAccessibleInterface *InterfaceOf(const GraphicControl &g);

    QAccessibleInterface *InterfaceOf(const Member &member)
    {
        if (const auto *g = std::get_if<const GraphicControl *>(&member))
            return InterfaceOf(**g);
        return QAccessible::queryAccessibleInterface(std::get<QWidget *>(member));
    }

    // A control's relations to the one it captions or that captions it.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> CaptionRelations(
            const Member &self, QAccessible::Relation match)
    {
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> found;
        if (const auto *g = std::get_if<const GraphicControl *>(&self)) {
            if (const Member *captioned = CaptionedBy(**g);
                    captioned && (match & QAccessible::Labelled))
                found.append({InterfaceOf(*captioned), QAccessible::Labelled});
        }
        if (const GraphicControl *caption = CaptionOf(self);
                caption && (match & QAccessible::Label))
            found.append({InterfaceOf(*caption), QAccessible::Label});
        return found;
    }

    // The controls of a surface that a listener meets, in the order they are offered: the
    // readable painted ones in the order they are painted, then the widgets in the order they are
    // stacked. Hidden ones are left out: a client that keeps what it once read of a control that
    // was hidden then, as Orca does, meets it anew when it shows.
    std::vector<Member> ShownMembers(const Surface &surface)
    {
        std::vector<Member> members;
        for (const auto &g : surface.Graphics()) {
            if (Readable(*g) && g->Visible())
                members.emplace_back(g.get());
        }
        for (QObject *child : surface.children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && !widget->isWindow() && !widget->isHidden())
                members.emplace_back(widget);
        }
        return members;
    }

    // What only a listener meets of a surface: the groups that gather some of its controls under
    // a node of their own, each with the members it gathers, and the notifications that told of
    // what happened there, the newest last.
    struct Gathered
    {
        QAccessible::Id Node;
        std::vector<Member> Members;
    };
    struct ListenerNodes
    {
        std::vector<Gathered> Groups;
        std::deque<QAccessible::Id> Notifications;
    };
    std::unordered_map<const Surface *, ListenerNodes> &Listeners()
    {
        static std::unordered_map<const Surface *, ListenerNodes> nodes;
        return nodes;
    }
    ListenerNodes &ListenerNodesOf(const Surface &surface)
    {
        auto [at, made] = Listeners().try_emplace(&surface);
        if (made) {
            QObject::connect(&surface, &QObject::destroyed, [key = &surface] {
                const auto nodes = Listeners().find(key);
                for (const Gathered &g : nodes->second.Groups)
                    QAccessible::deleteAccessibleInterface(g.Node);
                for (const QAccessible::Id id : nodes->second.Notifications)
                    QAccessible::deleteAccessibleInterface(id);
                Listeners().erase(nodes);
            });
        }
        return at->second;
    }

    QAccessibleInterface *SurfaceInterface(const Surface &surface)
    {
        return QAccessible::queryAccessibleInterface(const_cast<Surface *>(&surface));
    }

    // The group that gathers a member, or nullptr.
    QAccessibleInterface *GroupOf(const Surface &surface, const Member &member)
    {
        const auto nodes = Listeners().find(&surface);
        if (nodes == Listeners().end())
            return nullptr;
        for (const Gathered &g : nodes->second.Groups) {
            if (std::find(g.Members.begin(), g.Members.end(), member) != g.Members.end())
                return QAccessible::accessibleInterface(g.Node);
        }
        return nullptr;
    }

    // Where a member hangs in the tree: in its group, or straight under its surface.
    QAccessibleInterface *ParentOf(const Surface &surface, const Member &member)
    {
        if (QAccessibleInterface *group = GroupOf(surface, member))
            return group;
        return SurfaceInterface(surface);
    }

    // The children a surface offers: its shown controls, the gathered ones replaced by their
    // group at the place of its first shown member, then its newest notification. Widgets lie
    // above everything painted, a later one above an earlier one, and of the painted ones the
    // last painted is on top, so the later lies above the earlier here too.
    std::vector<QAccessibleInterface *> Offered(const Surface &surface)
    {
        std::vector<QAccessibleInterface *> offered;
        for (const Member &member : ShownMembers(surface)) {
            QAccessibleInterface *node = GroupOf(surface, member);
            if (!node)
                node = InterfaceOf(member);
            if (std::find(offered.begin(), offered.end(), node) == offered.end())
                offered.push_back(node);
        }
        const auto nodes = Listeners().find(&surface);
        if (nodes != Listeners().end() && !nodes->second.Notifications.empty())
            offered.push_back(QAccessible::accessibleInterface(nodes->second.Notifications.back()));
        return offered;
    }

    // The top-most shown node at a point: a later one lies above an earlier one.
    QAccessibleInterface *ShownAt(const std::vector<QAccessibleInterface *> &nodes, int x, int y)
    {
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            if (!(*it)->state().invisible && (*it)->rect().contains(x, y))
                return *it;
        }
        return nullptr;
    }

    // A container that reports the children its Children() lists, where the later lies above
    // the earlier.
    template <typename Base> class Container : public Base
    {
    public:
        using Base::Base;
        int childCount() const override { return int(Children().size()); }
        QAccessibleInterface *child(int index) const override
        {
            const auto children = Children();
            return index >= 0 && index < int(children.size()) ? children[std::size_t(index)]
                                                              : nullptr;
        }
        int indexOfChild(const QAccessibleInterface *child) const override
        {
            const auto children = Children();
            const auto at = std::find(children.begin(), children.end(), child);
            return at == children.end() ? -1 : int(at - children.begin());
        }
        QAccessibleInterface *childAt(int x, int y) const override
        {
            return ShownAt(Children(), x, y);
        }

    protected:
        virtual std::vector<QAccessibleInterface *> Children() const = 0;
    };

    // A node on a surface that no widget stands behind; Qt's registry of interfaces owns it.
    class SurfaceNode : public QAccessibleInterface
    {
    public:
        explicit SurfaceNode(const ui::Surface &surface)
            : surface_(surface)
        { }
        bool isValid() const override { return true; }
        QObject *object() const override { return nullptr; }
        QWindow *window() const override { return surface_.window()->windowHandle(); }
        void setText(QAccessible::Text, const QString &) override { }
        QAccessibleInterface *child(int) const override { return nullptr; }
        int childCount() const override { return 0; }
        int indexOfChild(const QAccessibleInterface *) const override { return -1; }
        QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    protected:
        const ui::Surface &Surface() const { return surface_; }

    private:
        const ui::Surface &surface_;
    };

    // A painted control that says something: a label is a static text whose name and text are
    // its caption, a picture with a name an image. Made when first asked for and destroyed with
    // the control, so it never outlives it.
    class GraphicAccessible final : public SurfaceNode, public LineText
    {
    public:
        explicit GraphicAccessible(const GraphicControl &control)
            : SurfaceNode(control.Parent())
            , control_(control)
            , label_(dynamic_cast<const Label *>(&control))
        { }

        QAccessibleInterface *parent() const override { return ParentOf(Surface(), &control_); }
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
                QAccessible::Relation match) const override
        {
            return CaptionRelations(&control_, match);
        }

        using LineText::text;
        QString text(QAccessible::Text t) const override
        {
            switch (t) {
            case QAccessible::Name: return NameOf(control_);
            case QAccessible::Description: return control_.Description();
            default: return {};
            }
        }
        QRect rect() const override
        {
            const QRect r = control_.BoundsRect();
            return {Surface().mapToGlobal(r.topLeft()), r.size()};
        }
        QAccessible::Role role() const override
        {
            return label_ ? QAccessible::StaticText : QAccessible::Graphic;
        }
        QAccessible::State state() const override
        {
            // It takes no input, so it is never reported disabled: the engraved look of a
            // disabled label is its style, and its text is there to be read all the same.
            QAccessible::State s;
            s.readOnly = true;
            s.invisible = !control_.Visible() || !Surface().isVisible();
            s.offscreen = s.invisible;
            return s;
        }
        void *interface_cast(QAccessible::InterfaceType t) override
        {
            return t == QAccessible::TextInterface && label_
                    ? static_cast<QAccessibleTextInterface *>(this)
                    : nullptr;
        }

    protected:
        QString Line() const override { return label_->Caption(); }
        QFont LineFont() const override { return Font(label_->Font()); }
        QRect LineRect() const override { return rect(); }

    private:
        const GraphicControl &control_;
        const Label *label_; // nullptr for a picture
    };

    QAccessibleInterface *InterfaceOf(const GraphicControl &g)
    {
        auto [at, made] = Known().try_emplace(&g, 0);
        if (made)
            at->second = QAccessible::registerAccessibleInterface(new GraphicAccessible(g));
        return QAccessible::accessibleInterface(at->second);
    }

    // Some controls of a surface gathered under a node of their own, which nothing draws: it
    // spans them, and shows while any of them does.
    class GroupAccessible final : public Container<SurfaceNode>
    {
    public:
        GroupAccessible(const ui::Surface &surface, QAccessible::Role role)
            : Container(surface)
            , role_(role)
        { }

        QAccessibleInterface *parent() const override { return SurfaceInterface(Surface()); }
        QString text(QAccessible::Text) const override { return {}; }
        QRect rect() const override
        {
            QRect united;
            for (QAccessibleInterface *child : Children())
                united |= child->rect();
            return united;
        }
        QAccessible::Role role() const override { return role_; }
        QAccessible::State state() const override
        {
            QAccessible::State s;
            s.invisible = Children().empty() || !Surface().isVisible();
            s.offscreen = s.invisible;
            return s;
        }

    protected:
        std::vector<QAccessibleInterface *> Children() const override
        {
            std::vector<QAccessibleInterface *> children;
            for (const Member &member : ShownMembers(Surface())) {
                if (GroupOf(Surface(), member) == this)
                    children.push_back(InterfaceOf(member));
            }
            return children;
        }

    private:
        QAccessible::Role role_;
    };

    // Painted lines of a surface that are one text broken for want of width, offered as that
    // text, read as sentences: a listener meets no hyphen that only split a word, and a client
    // that reads a container's loose texts only when they are long enough reads them all. Each
    // character lies where it is drawn.
    class ParagraphAccessible final : public SurfaceNode, public ReadOnlyText
    {
    public:
        ParagraphAccessible(const ui::Surface &surface, std::vector<TextLine> lines)
            : SurfaceNode(surface)
            , lines_(std::move(lines))
        { }

        QAccessibleInterface *parent() const override { return SurfaceInterface(Surface()); }
        using ReadOnlyText::text;
        QString text(QAccessible::Text t) const override
        {
            return t == QAccessible::Name ? Read().Text : QString();
        }
        QRect rect() const override
        {
            QRect united;
            for (const TextLine &line : lines_) {
                if (line.Line->Visible())
                    united |= Drawn(line.Line->BoundsRect());
            }
            return united;
        }
        QAccessible::Role role() const override { return QAccessible::StaticText; }
        QAccessible::State state() const override
        {
            QAccessible::State s;
            s.readOnly = true;
            s.invisible = rect().isEmpty() || !Surface().isVisible();
            s.offscreen = s.invisible;
            return s;
        }
        void *interface_cast(QAccessible::InterfaceType t) override
        {
            return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                                   : nullptr;
        }
        QRect characterRect(int offset) const override
        {
            const Reading reading = Read();
            if (offset < 0 || offset >= int(reading.Places.size()))
                return {};
            const auto [line, at] = reading.Places[std::size_t(offset)];
            if (!line)
                return {}; // a space put between two lines
            const QFontMetrics metrics(Font(line->Font()));
            const QRect r = line->BoundsRect();
            return Drawn({r.left() + metrics.horizontalAdvance(line->Caption().left(at)), r.top(),
                    metrics.horizontalAdvance(line->Caption().at(at)), r.height()});
        }

    protected:
        QString Line() const override { return Read().Text; }

    private:
        // The text, and for each of its characters the line and place it is drawn at (nullptr for
        // a space put between two lines).
        struct Reading
        {
            QString Text;
            std::vector<std::pair<const Label *, int>> Places;
        };
        Reading Read() const
        {
            Reading r;
            auto add = [&r](QChar c, const Label *line, int at) {
                r.Text += c;
                r.Places.emplace_back(line, at);
            };
            RunOn how = RunOn::Space;
            for (const TextLine &line : lines_) {
                const QString caption = line.Line->Caption();
                const QString words = caption.trimmed();
                if (!line.Line->Visible() || words.isEmpty())
                    continue;
                if (!r.Text.isEmpty()) {
                    switch (how) {
                    case RunOn::Space: add(u' ', nullptr, 0); break;
                    case RunOn::NewSentence:
                        if (!EndsSentence(r.Text))
                            add(u'.', nullptr, 0);
                        add(u' ', nullptr, 0);
                        break;
                    case RunOn::SplitWord: // the hyphen goes
                        r.Text.chop(1);
                        r.Places.pop_back();
                        break;
                    case RunOn::Hyphenated: break;
                    }
                }
                const int first = int(caption.indexOf(words));
                for (int i = 0; i < words.size(); ++i)
                    add(words.at(i), line.Line, first + i);
                how = line.Next;
            }
            if (!r.Text.isEmpty() && !EndsSentence(r.Text))
                add(u'.', nullptr, 0);
            return r;
        }
        static bool EndsSentence(const QString &text)
        {
            return QStringLiteral(".!?").contains(text.back());
        }
        QRect Drawn(const QRect &r) const { return {Surface().mapToGlobal(r.topLeft()), r.size()}; }

        std::vector<TextLine> lines_;
    };

    // Something that happened, told once: a screen reader speaks a notification as it shows. It
    // has no place on the screen, so that a review of the screen passes it by.
    class NotificationAccessible final : public SurfaceNode
    {
    public:
        NotificationAccessible(const ui::Surface &surface, QString what, QString details)
            : SurfaceNode(surface)
            , what_(std::move(what))
            , details_(std::move(details))
        { }

        QAccessibleInterface *parent() const override { return SurfaceInterface(Surface()); }
        QString text(QAccessible::Text t) const override
        {
            switch (t) {
            case QAccessible::Name: return what_;
            case QAccessible::Description: return details_;
            default: return {};
            }
        }
        QRect rect() const override { return {}; }
        QAccessible::Role role() const override { return QAccessible::Notification; }
        QAccessible::State state() const override
        {
            QAccessible::State s;
            s.readOnly = true;
            return s;
        }

    private:
        QString what_;
        QString details_;
    };

    // A surface: what it offers a listener (Offered), where Qt's own would offer all its widgets,
    // hidden or not, and nothing painted.
    class SurfaceAccessible final : public Container<QAccessibleWidget>
    {
    public:
        SurfaceAccessible(Surface *surface, QAccessible::Role role)
            : Container(surface, role)
        { }

    protected:
        std::vector<QAccessibleInterface *> Children() const override
        {
            return Offered(*static_cast<Surface *>(widget()));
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

        QAccessibleInterface *parent() const override
        {
            return ParentOf(static_cast<const Surface &>(*Box().parentWidget()), &Box());
        }
        using LineText::text;
        QString text(QAccessible::Text t) const override
        {
            if (t == QAccessible::Value)
                return Box().text();
            if (t == QAccessible::Name && Box().accessibleName().isEmpty()) {
                if (const GraphicControl *caption = CaptionOf(&Box()))
                    return NameOf(*caption);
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
            return QAccessibleWidget::relations(match) + CaptionRelations(&Box(), match);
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

    // Sends an event about a painted control; Qt drops it while no one listens.
    void Send(const GraphicControl &control, QAccessible::Event type)
    {
        QAccessibleEvent event(InterfaceOf(control), type);
        QAccessible::updateAccessibility(&event);
    }

    void Pair(const GraphicControl &caption, Member captioned)
    {
        Captioning().emplace_back(&caption, captioned);
    }

    // A member came into its parent's list or left it: the parent, its surface or its group,
    // tells a client to read the list again.
    void SendChildrenChanged(const Surface &surface, const Member &member)
    {
        QAccessibleEvent event(ParentOf(surface, member), QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }

    // A notification is kept for a while after a newer one, so that a client still reading an
    // earlier one does not find it gone.
    constexpr std::size_t KeptNotifications = 8;

} // namespace

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void Captions(const GraphicControl &caption, Edit &edit)
{
    Pair(caption, &edit);
    QObject::connect(&edit, &QObject::destroyed, [member = Member(&edit)] {
        std::erase_if(Captioning(), [&](const auto &pair) { return pair.second == member; });
    });
}

void Captions(const GraphicControl &caption, const GraphicControl &captioned)
{
    Pair(caption, &captioned);
}

void CaptionChanged(const Label &label, const QString &before)
{
    if (before.isEmpty() != label.Caption().isEmpty()) {
        SendChildrenChanged(label.Parent(), &label); // it comes into the tree or leaves it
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
    Send(control, control.Visible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    SendChildrenChanged(control.Parent(), &control);
}

void VisibilityChanged(QWidget &control)
{
    if (const auto *surface = qobject_cast<const Surface *>(control.parentWidget()))
        SendChildrenChanged(*surface, &control);
}

void StatusBar(const Surface &surface, const std::vector<const GraphicControl *> &painted,
        const std::vector<QWidget *> &widgets)
{
    Gathered bar {QAccessible::registerAccessibleInterface(
                          new GroupAccessible(surface, QAccessible::StatusBar)),
            {}};
    bar.Members.assign(painted.begin(), painted.end());
    bar.Members.insert(bar.Members.end(), widgets.begin(), widgets.end());
    ListenerNodesOf(surface).Groups.push_back(std::move(bar));
}

void Paragraph(const Surface &surface, std::vector<TextLine> lines)
{
    Gathered paragraph {0, {}};
    for (const TextLine &line : lines)
        paragraph.Members.emplace_back(line.Line);
    paragraph.Node = QAccessible::registerAccessibleInterface(
            new ParagraphAccessible(surface, std::move(lines)));
    ListenerNodesOf(surface).Groups.push_back(std::move(paragraph));
}

QString ParagraphText(const Surface &surface)
{
    const auto nodes = Listeners().find(&surface);
    if (nodes == Listeners().end())
        return {};
    for (const Gathered &g : nodes->second.Groups) {
        QAccessibleInterface *node = QAccessible::accessibleInterface(g.Node);
        if (dynamic_cast<const ParagraphAccessible *>(node))
            return node->text(QAccessible::Name);
    }
    return {};
}

void Announce(const Surface &surface, const QString &what, const QString &details)
{
    std::deque<QAccessible::Id> &told = ListenerNodesOf(surface).Notifications;
    told.push_back(QAccessible::registerAccessibleInterface(
            new NotificationAccessible(surface, what, details)));
    if (told.size() > KeptNotifications) {
        QAccessible::deleteAccessibleInterface(told.front());
        told.pop_front();
    }
    QAccessibleEvent shown(QAccessible::accessibleInterface(told.back()), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void Destroyed(const GraphicControl &control)
{
    std::erase_if(Captioning(), [member = Member(&control)](const auto &pair) {
        return pair.first == std::get<const GraphicControl *>(member) || pair.second == member;
    });
    const auto known = Known().find(&control);
    if (known == Known().end())
        return;
    QAccessible::deleteAccessibleInterface(known->second);
    Known().erase(known);
}

} // namespace ui
