/*
 * Holds the main window as static tables and turns them into live controls. CreateControls walks
 * the rows of Design in order, and for each one std::visit hands the member pointer to a
 * ControlMaker, whose overload for that kind of control makes it and stores it in the form. Rows
 * for items the rules work on take their first state from one game::ControlState, so the window
 * starts out agreeing with the rules. Windowed controls also leave a TabStop behind, and the tab
 * order, spoken names and joined texts are set once the last control exists. Rows that name a
 * panel as parent must come after that panel's own row.
 */
#include "form/Form1Design.h"

#include "controls/Accessible.h"
#include "controls/Icon.h"
#include "controls/Windowed.h"
#include "form/Unit1.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ui {

namespace {

    // The member that holds the drawn control of each of the rules' shapes, indexed by game::Shape.
    constexpr std::array<Shape * TForm1::*, game::ShapeCount> ShapeMembers {&TForm1::Shape1,
            &TForm1::Shape22, &TForm1::Shape2, &TForm1::Shape3, &TForm1::Shape4, &TForm1::Shape5,
            &TForm1::Shape6, &TForm1::Shape7, &TForm1::Shape8, &TForm1::Shape9, &TForm1::Shape10,
            &TForm1::Shape11, &TForm1::Shape12, &TForm1::Shape13, &TForm1::Shape14,
            &TForm1::Shape15, &TForm1::Shape16, &TForm1::Shape17, &TForm1::Shape18,
            &TForm1::Shape19, &TForm1::Shape20};

    // Each shape goes into a member of its own, or one would go undrawn.
    constexpr bool EveryShapeItsControl()
    {
        // Compares each pair once, j staying below i. It runs while compiling, so a member listed
        // twice stops the build instead of leaving one of the form's pointers unset.
        for (std::size_t i = 0; i < ShapeMembers.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (ShapeMembers[i] == ShapeMembers[j])
                    return false;
            }
        }
        return true;
    }
    static_assert(EveryShapeItsControl(), "each shape a control of its own");

    // The close buttons' "х" is the Cyrillic letter.
    constexpr std::string_view Kha = "\u0445";

    // For rows whose kind does not read Face: only the Shape and RadioButton overloads of
    // ControlMaker look at it.
    constexpr Appearance Plain {};
    constexpr Appearance Rect(std::string_view brush)
    {
        return {ShapeForm::Rectangle, brush, false};
    }
    constexpr Appearance Circle(std::string_view brush)
    {
        return {ShapeForm::Circle, brush, false};
    }
    // The rectangle and the empty brush are fillers here; the maker of a radio button reads only
    // the check mark.
    constexpr Appearance Radio(bool checked)
    {
        return {ShapeForm::Rectangle, {}, checked};
    }

    // The rules own the design values of the items they read and write (the paddle, the ball, the
    // bricks, the game buttons' state, the difficulty panel, the result label, the score and
    // lives); the rows below take them from there.
    const game::ControlState &RulesDesign()
    {
        // Built on the first call, so it is there when the rows of Design, filled in before main
        // runs, ask for it, and it lasts until the program ends. It is const: play changes the
        // form's own Rules, not these first values.
        static const game::ControlState design;
        return design;
    }
    bool Is(game::Flag flag)
    {
        return RulesDesign().Get(flag);
    }
    // The rows keep the returned view as their Caption for the whole run, so the characters behind
    // it must live as long as the static design does.
    std::string_view Of(game::Text text)
    {
        return RulesDesign().Get(text);
    }

    // A shape of the rules goes into the member the form's table gives it.
    ControlDesign ShapeRow(game::Shape shape, Appearance face)
    {
        // The enumerator picks the place, the name and the form's member alike, so a row made here
        // cannot pair one shape's rectangle with another shape's control.
        const game::Bounds &b = RulesDesign().Get(shape);
        // The null parent puts the shape on the window itself. It starts disabled but visible.
        return {game::Name(shape), ShapeMembers[static_cast<std::size_t>(shape)], nullptr, b.Left,
                b.Top, b.Width, b.Height, {}, FontKey::W, face, false, true, NoTab};
    }

    // The place comes from the rules' design and the colour from BrickTable, both for the same
    // brick number. The number is not checked and must lie within the table.
    ControlDesign BrickRow(int brick)
    {
        return ShapeRow(
                game::Brick(brick), Rect(game::BrickTable[static_cast<std::size_t>(brick)].Colour));
    }

    // The length is passed along because a string_view need not end in a zero byte. It counts
    // bytes, not letters: a Cyrillic letter takes two.
    QString Qs(std::string_view utf8)
    {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }

    // A control that draws its text straight onto its parent's surface, with no background of its
    // own, keeps it readable there.
    enum class TextGround { Own, Surface };

    // The font is set once, while the colour goes through FollowScheme, since it may depend on the
    // desktop's scheme and has to be worked out again when that changes.
    void SetFontAndColour(QWidget &w, FontKey key, QPalette::ColorRole textRole, TextGround ground)
    {
        w.setFont(Font(key));
        // The function is kept and runs again on later palette changes, long after this call has
        // returned. So the key, role and ground are captured by value, and the reference is to the
        // widget itself.
        FollowScheme(w, [&w, key, textRole, ground](QPalette &p) {
            // The parent is asked for its colour at each run, so the text is matched to the colour
            // the surface has then. With no parent, or one that is not a Surface, the cast gives
            // null and the font's plain colour is used.
            const auto *surface = qobject_cast<const Surface *>(w.parentWidget());
            const QColor colour = ground == TextGround::Surface && surface
                    ? FontColourOn(key, surface->Colour())
                    : FontColour(key);
            // The Disabled group is left as it is, so a disabled control shows its text in the
            // palette's own disabled colour rather than in the font's.
            p.setColor(QPalette::Active, textRole, colour);
            p.setColor(QPalette::Inactive, textRole, colour);
        });
    }

    // A windowed control waiting for its place in the tab order. Order counts only among controls
    // of the same Parent, so equal numbers under different parents do not clash.
    struct TabStop
    {
        int Order;
        Surface *Parent;
        QWidget *Control;
    };

    // Makes the control of one design row on its parent and puts it into the form's member: one
    // overload for each kind of control.
    class ControlMaker
    {
    public:
        // The maker keeps references to the form, the row, the parent and the list, and serves a
        // single row. It is meant to be used at once, as CreateControls does, and not stored.
        ControlMaker(TForm1 &form, const ControlDesign &design, Surface &parent,
                std::vector<TabStop> &tabStops)
            : form_(form)
            , d_(design)
            , parent_(parent)
            , tabStops_(tabStops)
            , name_(Qs(design.Name))
            , caption_(Qs(design.Caption))
            , bounds_(design.Left, design.Top, design.Width, design.Height)
        { }

        // The overloads are told apart by the type of the member pointer alone, so a new kind of
        // control needs both an entry in ControlMember and an overload here, or std::visit will
        // not compile.
        void operator()(Image *TForm1::*member) const
        {
            Graphic(form_.*member = parent_.Add<Image>(name_, bounds_, &DrawIcon, IconDesignSize));
        }
        // Only the corner of the rectangle is used, as a label sizes itself by its caption. For
        // Label10 the 56, 20 counts, and the 101 by 24 beside it has no effect.
        void operator()(Label *TForm1::*member) const
        {
            Graphic(form_.*member =
                            parent_.Add<Label>(name_, bounds_.topLeft(), caption_, d_.Font));
        }
        void operator()(Shape *TForm1::*member) const
        {
            Graphic(form_.*member =
                            parent_.Add<Shape>(name_, bounds_, d_.Face.Form, d_.Face.Brush));
        }
        void operator()(Button *TForm1::*member) const
        {
            Windowed(form_.*member = new Button(parent_, caption_), QPalette::ButtonText);
        }
        // A radio button has no background of its own, so its text colour is chosen to be readable
        // on the panel behind it, hence TextGround::Surface.
        void operator()(RadioButton *TForm1::*member) const
        {
            auto *radio = form_.*member = new RadioButton(parent_, caption_);
            // The two rows take opposite values of one flag, so exactly one starts checked. If the
            // flag is true, RadioButton1 is checked first and unchecking RadioButton2 afterwards
            // changes nothing.
            radio->setChecked(d_.Face.Checked);
            Windowed(radio, QPalette::WindowText, TextGround::Surface);
        }
        // An edit box has no caption, so the row's Caption becomes its first text.
        void operator()(Edit *TForm1::*member) const
        {
            auto *edit = form_.*member = new Edit(parent_);
            edit->setText(caption_);
            Windowed(edit, QPalette::Text);
        }
        // The member is filled here before any row that names the panel as its parent is reached;
        // CreateControls reads it to find the surface for those rows.
        void operator()(GroupBox *TForm1::*member) const
        {
            Windowed(form_.*member = new GroupBox(parent_), QPalette::WindowText);
        }

    private:
        // Last step for the painted kinds. Their TabOrder is not looked at, as they never take
        // part in the tab order.
        void Graphic(GraphicControl *g) const
        {
            g->SetEnabled(d_.Enabled);
            g->SetVisible(d_.Visible);
        }
        // Last step for the kinds that are real widgets: name, place, font and colours, first
        // state, and a tab stop if the row has one.
        void Windowed(
                QWidget *w, QPalette::ColorRole textRole, TextGround ground = TextGround::Own) const
        {
            w->setObjectName(name_);
            w->setGeometry(bounds_);
            SetFontAndColour(*w, d_.Font, textRole, ground);
            SetEnabled(*w, d_.Enabled);
            // Qt shows children together with their parent unless they were hidden explicitly. So
            // a hidden row needs the call even before the window appears, while a visible one
            // needs a call only if its parent is already on screen. Label-like and button children
            // of a closed panel simply wait for it to open.
            if (!d_.Visible)
                SetVisible(*w, false);
            else if (parent_.isVisible())
                w->show(); // a child made on a window already shown stays hidden until told
            // The list gets the address of the surface itself, not of anything inside the maker,
            // so the entry stays valid after the maker is gone.
            if (d_.TabOrder != NoTab)
                tabStops_.push_back({d_.TabOrder, &parent_, w});
        }

        TForm1 &form_;
        const ControlDesign &d_;
        Surface &parent_;
        std::vector<TabStop> &tabStops_;
        QString name_;
        QString caption_;
        QRect bounds_;
    };

    // An empty field is skipped, so the widget keeps what it has. Button7 and Button10 get only a
    // description here and no name in place of their caption.
    void Describe(QWidget &control, std::string_view name, std::string_view description)
    {
        if (!name.empty())
            control.setAccessibleName(Qs(name));
        if (!description.empty())
            control.setAccessibleDescription(Qs(description));
    }
    // Unlike the overload for widgets, this one sets both fields, so an empty string in the table
    // replaces whatever the control had.
    void Describe(GraphicControl &control, std::string_view name, std::string_view description)
    {
        control.SetAccessibleName(Qs(name));
        control.SetDescription(Qs(description));
    }

    using game::Flag;
    using game::Text;

    // clang-format off
    const ControlDesign Design[] = {
    //   name            member                 parent              left  top width height caption                         font        face                                   enabled                   visible                     tab
        {"Image2",       &TForm1::Image2,       nullptr,             16,  16,   33,    33, {},                             FontKey::W, Plain,                                 false,                    true,                       NoTab},
        {"Label10",      &TForm1::Label10,      nullptr,             56,  20,  101,    24, "Бріксотал",                    FontKey::A, Plain,                                 false,                    true,                       NoTab},
        ShapeRow(game::Shape::Shape1, Rect("clWhite")),
        ShapeRow(game::Shape::Shape2, Circle("clWhite")),
        BrickRow(0), BrickRow(1), BrickRow(2), BrickRow(3), BrickRow(4), BrickRow(5), BrickRow(6), BrickRow(7), BrickRow(8),
        BrickRow(9), BrickRow(10), BrickRow(11), BrickRow(12), BrickRow(13), BrickRow(14), BrickRow(15), BrickRow(16), BrickRow(17),
        {"Label1",       &TForm1::Label1,       nullptr,             56, 632,  144,    37, Of(Text::Label1Caption),        FontKey::B, Plain,                                 true,                     true,                       NoTab},
        {"Shape21",      &TForm1::Shape21,      nullptr,             24, 637,   25,    25, {},                             FontKey::W, Circle("clWhite"),                     true,                     true,                       NoTab},
        {"Label2",       &TForm1::Label2,       nullptr,            816, 625,    6,    28, "",                             FontKey::D, Plain,                                 true,                     true,                       NoTab},
        {"text",         &TForm1::text,         nullptr,            528, 227,  205,    37, Of(Text::TextCaption),          FontKey::C, Plain,                                 true,                     Is(Flag::TextVisible),      NoTab},
        {"Label9",       &TForm1::Label9,       nullptr,            120, 632,  144,    37, "Рахунок",                      FontKey::B, Plain,                                 true,                     true,                       NoTab},
        ShapeRow(game::Shape::Shape22, Rect("clWhite")),
        {"Button6",      &TForm1::Button6,      nullptr,            831, 624,  114,    25, "Автор",                        FontKey::W, Plain,                                 true,                     true,                       6},
        {"GroupBox1",    &TForm1::GroupBox1,    nullptr,            912, 344,  185,   137, "",                             FontKey::W, Plain,                                 true,                     false,                      7},
        {"Label3",       &TForm1::Label3,       &TForm1::GroupBox1,  16,  24,   82,    13, "Автор проекту - ",             FontKey::W, Plain,                                 true,                     true,                       NoTab},
        {"Label4",       &TForm1::Label4,       &TForm1::GroupBox1,  16,  40,   97,    13, "Кварельдин",                   FontKey::W, Plain,                                 true,                     true,                       NoTab},
        {"Label5",       &TForm1::Label5,       &TForm1::GroupBox1,  16,  72,  155,    13, "Зоранталь",                    FontKey::W, Plain,                                 true,                     true,                       NoTab},
        {"Button7",      &TForm1::Button7,      &TForm1::GroupBox1, 160,  16,   17,    17, Kha,                            FontKey::G, Plain,                                 false,                    false,                      0},
        {"Edit1",        &TForm1::Edit1,        nullptr,            261, 623,  121,    45, Of(Text::Edit1Text),            FontKey::B, Plain,                                 false,                    true,                       0},
        {"Button1",      &TForm1::Button1,      nullptr,            424, 624,  209,    49, Of(Text::Button1Caption),       FontKey::E, Plain,                                 Is(Flag::Button1Enabled), true,                       1},
        {"Button2",      &TForm1::Button2,      nullptr,            632, 624,  129,    25, "Пауза",                        FontKey::W, Plain,                                 Is(Flag::Button2Enabled), true,                       2},
        {"Button3",      &TForm1::Button3,      nullptr,            632, 648,  129,    25, "Продовжити",                   FontKey::W, Plain,                                 Is(Flag::Button3Enabled), true,                       3},
        {"Button4",      &TForm1::Button4,      nullptr,            760, 624,   73,    49, ">>",                           FontKey::F, Plain,                                 Is(Flag::Button4Enabled), true,                       4},
        {"GroupBox2",    &TForm1::GroupBox2,    nullptr,            720, 344,  185,   137, "",                             FontKey::W, Plain,                                 true,                     Is(Flag::GroupBox2Visible), 8},
        {"Button8",      &TForm1::Button8,      &TForm1::GroupBox2,  16,  64,  153,    41, "Ввести швидкість",             FontKey::W, Plain,                                 Is(Flag::Button8Enabled), true,                       0},
        {"RadioButton1", &TForm1::RadioButton1, &TForm1::GroupBox2,  24,   8,  129,    25, "Просто",                       FontKey::W, Radio(Is(Flag::RadioButton1Checked)),  true,                     true,                       1},
        {"RadioButton2", &TForm1::RadioButton2, &TForm1::GroupBox2,  24,  40,  121,    25, "Складно",                      FontKey::W, Radio(!Is(Flag::RadioButton1Checked)), true,                     true,                       2},
        {"Button9",      &TForm1::Button9,      nullptr,            832, 648,  113,    25, "Правила гри",                  FontKey::W, Plain,                                 true,                     true,                       9},
        {"GroupBox3",    &TForm1::GroupBox3,    nullptr,            536, 344,  177,   137, "",                             FontKey::W, Plain,                                 true,                     false,                      10},
        {"Label6",       &TForm1::Label6,       &TForm1::GroupBox3,  16,  31,  152,    13, "Для того, що рухати платфор-", FontKey::W, Plain,                                 true,                     true,                       NoTab},
        {"Label7",       &TForm1::Label7,       &TForm1::GroupBox3,  16,  47,  144,    13, "мою, рухайте мишкою вліво-",   FontKey::W, Plain,                                 true,                     true,                       NoTab},
        {"Label8",       &TForm1::Label8,       &TForm1::GroupBox3,  16,  63,  125,    13, "вправо. Відбивайте м'яч.",     FontKey::W, Plain,                                 true,                     true,                       NoTab},
        {"Button10",     &TForm1::Button10,     &TForm1::GroupBox3, 152,  16,   17,    18, Kha,                            FontKey::G, Plain,                                 false,                    true,                       0},
        {"Button5",      &TForm1::Button5,      nullptr,            945, 624,   89,    49, "Вихід",                        FontKey::W, Plain,                                 true,                     true,                       5},
    };

    // What a listener hears beside a control's caption. A panel has no caption and takes a name;
    // so do a picture that means something, the ball beside the lives counter, and a button whose
    // caption reads as punctuation, ">>", named by what it does. A control whose caption needs
    // more is described. Nothing here is drawn.
    struct Spoken
    {
        // The same variant as in the design rows; its type decides which overload of Describe is
        // called.
        ControlMember Member;
        std::string_view Name;
        std::string_view Description;
    };
    // The panels' names are heard in the announcements too: NewsOf puts the accessible name into
    // its sentence, so opening GroupBox3 is told as "Правила гри відкрито." Wording changed here
    // must still fit there.
    const Spoken Speech[] = {
    //   member               name                    description
        {&TForm1::GroupBox1,  "Про автора",           {}},
        {&TForm1::GroupBox2,  "Складність",           {}},
        {&TForm1::GroupBox3,  "Правила гри",          {}},
        {&TForm1::Shape21,    "Залишилось м'ячів",    {}},
        {&TForm1::Button4,    "Запустити м'яч знову", {}},
        {&TForm1::Button7,    {},                     "Закрити цю панель"},
        {&TForm1::Button10,   {},                     "Закрити цю панель"},
    };

    // Every button of the design has its row. The entries are pointers to members, so the table is
    // bound to no particular form and can exist before one does.
    const Wiring<Button> ClickTable[] = {
        {&TForm1::Button1, &TForm1::Button1Click},
        {&TForm1::Button2, &TForm1::Button2Click},
        {&TForm1::Button3, &TForm1::Button3Click},
        {&TForm1::Button4, &TForm1::Button4Click},
        {&TForm1::Button5, &TForm1::Button5Click},
        {&TForm1::Button6, &TForm1::Button6Click},
        {&TForm1::Button7, &TForm1::Button7Click},
        {&TForm1::Button8, &TForm1::Button8Click},
        {&TForm1::Button9, &TForm1::Button9Click},
        {&TForm1::Button10, &TForm1::Button10Click},
    };

    // Timers are not controls: ControlMember has no entry for them and CreateControls does not
    // make them.
    const Wiring<Timer> TimerTable[] = {
        {&TForm1::Timer1, &TForm1::Timer1Timer},
        {&TForm1::Timer2, &TForm1::Timer2Timer},
    };
    // clang-format on

} // namespace

// The span looks into a static array and stays valid for the whole run. That array is filled
// during start-up by calls into the rules, so it must not be read from the initialiser of a static
// object elsewhere, which might run first.
std::span<const ControlDesign> Form1Design()
{
    return Design;
}

std::span<const Wiring<Button>> Clicks()
{
    return ClickTable;
}

std::span<const Wiring<Timer>> Timers()
{
    return TimerTable;
}

// The index is not checked: the shape must be one of the ShapeCount shapes the table covers.
Shape *TForm1::*ShapeMember(game::Shape shape)
{
    return ShapeMembers[static_cast<std::size_t>(shape)];
}

// Meant to run once for a form, since each run makes a new set of controls and overwrites the
// members.
void CreateControls(TForm1 &form, Surface &client)
{
    // Filled by the makers in creation order. Nothing is appended to a parent's tab order until
    // all rows are done, because a later row may have a lower number: Button6, with 6, is made
    // before Edit1, with 0.
    std::vector<TabStop> tabStops;
    for (const ControlDesign &d : Form1Design()) {
        // For a row inside a panel this dereferences the form's member, which is set only once the
        // panel's own row has been handled. Moving Label3 above GroupBox1 in the table would break
        // it.
        Surface &parent = d.Parent ? static_cast<Surface &>(*(form.*d.Parent)) : client;
        std::visit(ControlMaker {form, d, parent, tabStops}, d.Member);
    }

    // Creation order is not tab order: each parent takes its controls by their tab order.
    std::stable_sort(tabStops.begin(), tabStops.end(),
            [](const TabStop &a, const TabStop &b) { return a.Order < b.Order; });
    // The sorted list mixes the parents, but each control goes to its own one, so only the order
    // within a parent matters. The window gets Edit1, Button1 to Button6, GroupBox1, GroupBox2,
    // Button9 and GroupBox3.
    for (const TabStop &t : tabStops)
        t.Parent->AppendToTabOrder(t.Control);

    // Tab and Shift+Tab go through the window's controls by their tab order, each panel's
    // controls by their own order after the panel. A panel is no tab stop, but an arrow key can
    // give it the focus, and Tab goes on from there; Qt orders only widgets that take the focus,
    // so the panels take it by click while the chain is made, and never again.
    std::vector<QWidget *> chain;
    // Builds one flat list, going one level deep into panels. Its end reads Button6, GroupBox1,
    // Button7, GroupBox2, Button8, RadioButton1, RadioButton2, Button9, GroupBox3, Button10.
    for (QWidget *w : client.TabOrder()) {
        chain.push_back(w);
        if (auto *panel = qobject_cast<Surface *>(w)) {
            panel->setFocusPolicy(Qt::ClickFocus);
            chain.insert(chain.end(), panel->TabOrder().begin(), panel->TabOrder().end());
        }
    }
    // Each call puts the second widget right after the first, so the pairs must be linked from
    // front to back. With fewer than two widgets the loop does nothing.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // The policy governs only clicks and Tab. Code can still give a panel the focus with setFocus,
    // and its place in the chain remains.
    for (QWidget *w : chain) {
        if (qobject_cast<Surface *>(w))
            w->setFocusPolicy(Qt::NoFocus);
    }

    for (const Spoken &s : Speech) {
        // The generic lambda is compiled for each kind in the variant, and the type of the control
        // chooses between the widget and the painted overload of Describe. The members must be
        // filled by now.
        std::visit([&form, &s](auto member) { Describe(*(form.*member), s.Name, s.Description); },
                s.Member);
    }
    Captions(*form.Label9, *form.Edit1);
    // Shape21 draws no text; the words it contributes are the name given to it from Speech.
    Captions(*form.Shape21, *form.Label1);
    StatusBar(client, {form.Label1}, {form.Edit1});
    // The author's panel: "Автор проекту - " runs on into the name below it; the second name
    // stands alone. The rules are one sentence and a short one over three lines.
    Paragraph(*form.GroupBox1,
            {{form.Label3, RunOn::Space}, {form.Label4, RunOn::NewSentence},
                    {form.Label5, RunOn::Space}});
    // The joins follow the line breaks in the captions. "платфор-" and "мою" are halves of one
    // word, so that hyphen is only a line break, while the one in "вліво-" belongs to
    // "вліво-вправо". Rewrapping the captions means changing these too. DetailsOf reads the
    // panel's paragraph when GroupBox1 or GroupBox3 opens; GroupBox2 has none and brings its own
    // sentence.
    Paragraph(*form.GroupBox3,
            {{form.Label6, RunOn::SplitWord}, {form.Label7, RunOn::Hyphenated},
                    {form.Label8, RunOn::Space}});
}

} // namespace ui
