// What assistive technology is told of the painted labels, read through Qt's interfaces as the
// platform's bridge reads them: the client area offers the labels that say something, with their
// captions, before its widgets, and finds the one on top at a point. Offscreen Qt has no bridge and
// sends no events: the announcements, and the tree of the whole game, are read through the real
// bridge in tests/e2e/accessibility.py.
#include "Window.h"

#include <QAccessible>

namespace {

QAccessibleInterface *ClientOf(TForm1 &form)
{
    return QAccessible::queryAccessibleInterface(&form.Client());
}

} // namespace

class Accessible : public QObject
{
    Q_OBJECT

private slots:
    void clientOffersItsReadableLabelsFirst();
    void labelOnTopIsFoundAtItsPoint();
    void onlyLabelsWithSomethingToSayAreThere_data();
    void onlyLabelsWithSomethingToSayAreThere();
    void radioButtonReportsWhereItTakesAClick_data();
    void radioButtonReportsWhereItTakesAClick();
};

void Accessible::clientOffersItsReadableLabelsFirst()
{
    Window w;
    QAccessibleInterface *client = ClientOf(w.Form());
    QStringList labels;
    for (int i = 0; i < client->childCount(); ++i) {
        QAccessibleInterface *child = client->child(i);
        QCOMPARE(client->indexOfChild(child), i);
        if (child->role() == QAccessible::StaticText) {
            QCOMPARE(i, labels.size()); // before every widget
            QCOMPARE(child->textInterface()->text(0, -1), child->text(QAccessible::Name));
            labels << child->text(QAccessible::Name);
        }
    }
    // In the order they are painted; the empty label under ">>" says nothing and is left out.
    QCOMPARE(labels, QStringList({"Бріксотал", "3", "Ви програли", "Рахунок"}));
    QCOMPARE(client->child(1)->text(QAccessible::Description), "Залишилось м'ячів");
}

void Accessible::labelOnTopIsFoundAtItsPoint()
{
    Window w;
    QAccessibleInterface *client = ClientOf(w.Form());
    const QPoint caption = w->Client().mapToGlobal(w->Label9->BoundsRect().center());
    QAccessibleInterface *found = client->childAt(caption.x(), caption.y());
    QVERIFY(found);
    QCOMPARE(found->text(QAccessible::Name), "Рахунок");
    // Widgets lie above everything painted.
    const QPoint box = w->Edit1->mapToGlobal(w->Edit1->rect().center());
    QCOMPARE(client->childAt(box.x(), box.y())->role(), QAccessible::EditableText);
    // A hidden label is not found where it would be drawn.
    const QPoint result = w->Client().mapToGlobal(w->text->BoundsRect().center());
    QVERIFY(!client->childAt(result.x(), result.y()));
}

void Accessible::onlyLabelsWithSomethingToSayAreThere_data()
{
    QTest::addColumn<Setup>("change");
    QTest::addColumn<QStringList>("labels");

    const QStringList created {"Бріксотал", "3", "Ви програли", "Рахунок"};
    QTest::newRow("a new caption") << Setup([](TForm1 &f) { f.text->SetCaption("Ви виграли"); })
                                   << QStringList({"Бріксотал", "3", "Ви виграли", "Рахунок"});
    QTest::newRow("hidden, still there")
            << Setup([](TForm1 &f) { f.Label9->SetVisible(false); }) << created;
    QTest::newRow("emptied, gone") << Setup([](TForm1 &f) { f.Label1->SetCaption(""); })
                                   << QStringList({"Бріксотал", "Ви програли", "Рахунок"});
    QTest::newRow("given words, there")
            << Setup([](TForm1 &f) { f.Label2->SetCaption("!"); })
            << QStringList({"Бріксотал", "3", "!", "Ви програли", "Рахунок"});
}

void Accessible::onlyLabelsWithSomethingToSayAreThere()
{
    QFETCH(Setup, change);
    QFETCH(QStringList, labels);
    Window w;
    change(w.Form());
    QAccessibleInterface *client = ClientOf(w.Form());
    QStringList found;
    for (int i = 0; i < client->childCount(); ++i) {
        if (client->child(i)->role() == QAccessible::StaticText)
            found << client->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(found, labels);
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
