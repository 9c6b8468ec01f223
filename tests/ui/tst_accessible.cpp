// What assistive technology is told of the window, read through Qt's interfaces as the platform's
// bridge reads them: the client area offers what is shown, painted texts before widgets, and finds
// the one on top at a point; the lives and the score form its status bar, the lives counter
// captioned by its ball; a panel's lines are one text read as sentences. Offscreen Qt has no
// bridge and sends no events: the events, and what a screen reader makes of them, are checked
// through the real bridge in tests/e2e/accessibility.py and tests/e2e/screen_reader.py.
#include "Window.h"

#include <QAccessible>

namespace {

QAccessibleInterface *ClientOf(TForm1 &form)
{
    return QAccessible::queryAccessibleInterface(&form.Client());
}

// A node as a test names it: its role and its name.
QString Named(QAccessibleInterface *node)
{
    QString role;
    switch (node->role()) {
    case QAccessible::StaticText: role = "text"; break;
    case QAccessible::Graphic: role = "picture"; break;
    case QAccessible::StatusBar: role = "status bar"; break;
    case QAccessible::Grouping: role = "panel"; break;
    case QAccessible::PushButton: role = "button"; break;
    case QAccessible::EditableText: role = "box"; break;
    case QAccessible::Notification: role = "notification"; break;
    default: role = QString::number(node->role());
    }
    return role + ' ' + node->text(QAccessible::Name);
}

QStringList ChildrenOf(QAccessibleInterface *parent)
{
    QStringList children;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        if (parent->indexOfChild(child) != i || child->parent() != parent)
            return {"child " + QString::number(i) + " does not know its place"};
        children << Named(child);
    }
    return children;
}

QAccessibleInterface *Of(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

class Accessible : public QObject
{
    Q_OBJECT

private slots:
    void clientOffersWhatIsShown_data();
    void clientOffersWhatIsShown();
    void topmostIsFoundAtItsPoint();
    void statusBarHoldsTheLivesAndTheScore();
    void panelTextIsReadAsSentences_data();
    void panelTextIsReadAsSentences();
    void radioButtonReportsWhereItTakesAClick_data();
    void radioButtonReportsWhereItTakesAClick();
};

void Accessible::clientOffersWhatIsShown_data()
{
    QTest::addColumn<Setup>("change");
    QTest::addColumn<QStringList>("children");

    // The painted texts in the order they are painted, then the widgets in the order they are
    // stacked; the status bar stands where the lives counter is painted. The empty label under
    // ">>" says nothing and is left out; a hidden control is left out until it shows, and a
    // notification told of what happened comes last.
    const QStringList top {"text Бріксотал", "status bar ", "picture Залишилось м'ячів"};
    const QStringList buttons {"button Старт", "button Пауза", "button Продовжити",
            "button Запустити м'яч знову", "button Правила гри"};
    // clang-format off
    QTest::newRow("as created") << Setup(AsCreated)
        << top + QStringList {"text Рахунок", "button Автор"} + buttons + QStringList {"button Вихід"};
    QTest::newRow("the result line shown") << Setup([](TForm1 &f) { f.text->SetVisible(true); })
        << top + QStringList {"text Ви програли", "text Рахунок", "button Автор"} + buttons
               + QStringList {"button Вихід"};
    QTest::newRow("a label hidden") << Setup([](TForm1 &f) { f.Label9->SetVisible(false); })
        << top + QStringList {"button Автор"} + buttons + QStringList {"button Вихід"};
    QTest::newRow("the empty label given words") << Setup([](TForm1 &f) { f.Label2->SetCaption("!"); })
        << top + QStringList {"text !", "text Рахунок", "button Автор"} + buttons
               + QStringList {"button Вихід"};
    QTest::newRow("the rules opened") << Setup([](TForm1 &f) { f.Button9->click(); })
        << top + QStringList {"text Рахунок", "button Автор"} + buttons
               + QStringList {"panel Правила гри", "button Вихід", "notification Правила гри відкрито."};
    QTest::newRow("the author's panel opened") << Setup([](TForm1 &f) { f.Button6->click(); })
        << top + QStringList {"text Рахунок", "button Автор", "panel Про автора"} + buttons
               + QStringList {"button Вихід", "notification Про автора відкрито."};
    // clang-format on
}

void Accessible::clientOffersWhatIsShown()
{
    QFETCH(Setup, change);
    QFETCH(QStringList, children);
    Window w;
    change(w.Form());
    QCOMPARE(ChildrenOf(ClientOf(w.Form())), children);
}

void Accessible::topmostIsFoundAtItsPoint()
{
    Window w;
    QAccessibleInterface *client = ClientOf(w.Form());
    const auto at = [&w, client](QPoint p) {
        const QPoint screen = w->Client().mapToGlobal(p);
        QAccessibleInterface *found = client->childAt(screen.x(), screen.y());
        // A group is looked into, as a client does.
        while (found && found->childCount() && found->childAt(screen.x(), screen.y()))
            found = found->childAt(screen.x(), screen.y());
        return found ? Named(found) : QStringLiteral("nothing");
    };
    QCOMPARE(at(w->Label9->BoundsRect().center()), "text Рахунок");
    QCOMPARE(at(w->Shape21->BoundsRect().center()), "picture Залишилось м'ячів");
    // The score box lies above the right-most columns of its caption.
    QCOMPARE(at({w->Edit1->x() + 1, w->Label9->BoundsRect().center().y()}), "box Рахунок");
    // A hidden label is not found where it would be drawn, nor a shape that says nothing.
    QCOMPARE(at(w->text->BoundsRect().center()), "nothing");
    QCOMPARE(at(w->Shape2->BoundsRect().center()), "nothing");
}

void Accessible::statusBarHoldsTheLivesAndTheScore()
{
    Window w;
    QAccessibleInterface *bar = ClientOf(w.Form())->child(1);
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    QCOMPARE(ChildrenOf(bar), QStringList({"text 3", "box Рахунок"}));
    QCOMPARE(bar->rect(), bar->child(0)->rect().united(bar->child(1)->rect()));
    QCOMPARE(bar->child(1)->text(QAccessible::Value), "0");

    // The lives counter is captioned by the ball beside it, as the score box by its caption.
    const auto captionOf = [](QAccessibleInterface *node) {
        const auto found = node->relations(QAccessible::Label);
        return found.size() == 1 ? Named(found.first().first) : QStringLiteral("none");
    };
    QCOMPARE(captionOf(bar->child(0)), "picture Залишилось м'ячів");
    QCOMPARE(captionOf(bar->child(1)), "text Рахунок");
    QAccessibleInterface *ball = ClientOf(w.Form())->child(2);
    QCOMPARE(ball->relations(QAccessible::Labelled).value(0).first, bar->child(0));

    // The game changes what it holds, not where it is.
    w->Label1->SetCaption("2");
    QCOMPARE(ChildrenOf(bar), QStringList({"text 2", "box Рахунок"}));
    QCOMPARE(bar->child(0)->textInterface()->text(0, -1), "2");
}

using PanelMember = ui::GroupBox *TForm1::*;
Q_DECLARE_METATYPE(PanelMember)

void Accessible::panelTextIsReadAsSentences_data()
{
    QTest::addColumn<PanelMember>("panel");
    QTest::addColumn<Setup>("open");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("before"); // what is read before the panel's second line

    // A hyphen that splits a word goes, one that belongs to the words stays; a name alone on its
    // line is a sentence of its own.
    QTest::newRow("rules") << &TForm1::GroupBox3 << Setup([](TForm1 &f) { f.Button9Click(); })
                           << "Для того, що рухати платформою, рухайте мишкою вліво-вправо. "
                              "Відбивайте м'яч."
                           << "Для того, що рухати платфор";
    QTest::newRow("author") << &TForm1::GroupBox1 << Setup([](TForm1 &f) { f.Button6Click(); })
                            << "Автор проекту - Кварельдин. Зоранталь."
                            << "Автор проекту - ";
}

void Accessible::panelTextIsReadAsSentences()
{
    QFETCH(PanelMember, panel);
    QFETCH(Setup, open);
    QFETCH(QString, text);
    QFETCH(QString, before);
    Window w;
    ui::GroupBox &box = *(w.Form().*panel);
    open(w.Form());
    QAccessibleInterface *panelNode = Of(&box);
    QAccessibleInterface *paragraph = panelNode->child(0);
    QCOMPARE(Named(paragraph), "text " + text);
    QCOMPARE(paragraph->textInterface()->text(0, -1), text);
    QCOMPARE(paragraph->childCount(), 0); // its lines are not offered one by one
    QCOMPARE(paragraph->role(), QAccessible::StaticText);
    QCOMPARE(panelNode->childCount(), 2); // and the panel's "х"

    // Each character lies where it is drawn: the paragraph spans the lines, and the first one of
    // the second line is at that line's left edge.
    std::vector<const ui::Label *> lines;
    for (const auto &g : box.Graphics())
        lines.push_back(dynamic_cast<const ui::Label *>(g.get()));
    const auto drawn = [&box](const ui::Label &line) {
        return QRect(box.mapToGlobal(line.BoundsRect().topLeft()), line.BoundsRect().size());
    };
    QCOMPARE(paragraph->rect(),
            drawn(*lines.front()).united(drawn(*lines[1])).united(drawn(*lines.back())));
    QVERIFY(text.startsWith(before));
    const QRect at = paragraph->textInterface()->characterRect(int(before.size()));
    QCOMPARE(at.topLeft(), drawn(*lines[1]).topLeft());
    QVERIFY(at.width() > 0);
}

using RadioMember = ui::RadioButton *TForm1::*;
Q_DECLARE_METATYPE(RadioMember)

void Accessible::radioButtonReportsWhereItTakesAClick_data()
{
    QTest::addColumn<RadioMember>("radio");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");

    QTest::newRow("Просто") << &TForm1::RadioButton1 << "Просто" << QSize(129, 25);
    QTest::newRow("Складно") << &TForm1::RadioButton2 << "Складно" << QSize(121, 25);
}

void Accessible::radioButtonReportsWhereItTakesAClick()
{
    QFETCH(RadioMember, radio);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    Window w;
    w->Button1Click(); // shows the difficulty panel
    ui::RadioButton &button = *(w.Form().*radio);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&button);
    QCOMPARE(iface->role(), QAccessible::RadioButton);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->rect(), QRect(button.mapToGlobal(QPoint(0, 0)), size));
    QCOMPARE(iface->state().checked, button.isChecked());

    // Its first action checks it, as a click does, and unchecks the other of the pair.
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    const QStringList names = actions->actionNames();
    QVERIFY(!names.isEmpty());
    actions->doAction(names.constFirst());
    QVERIFY(button.isChecked());
    QVERIFY(iface->state().checked);
    QCOMPARE(w->RadioButton1->isChecked(), radio == &TForm1::RadioButton1);

    // Disabled, it offers nothing to do.
    button.setEnabled(false);
    QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
}

BRIXOTAL_TEST_MAIN(Accessible)
#include "tst_accessible.moc"
