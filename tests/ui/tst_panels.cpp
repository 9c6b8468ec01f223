// The author and rules panels: each opens with its button, which is then disabled, and closes with
// the "х" button inside it, which is usable only while its panel is shown. They are independent of
// each other and of the difficulty panel, and the three stand side by side. A radio button of the
// difficulty panel takes a click anywhere on its rectangle.
#include "Window.h"

class Panels : public QObject
{
    Q_OBJECT

private slots:
    void openAndClose_data();
    void openAndClose();
    void allThreeSideBySide();
    void radioButtonTakesClickAnywhere_data();
    void radioButtonTakesClickAnywhere();
};

using Member = ui::Button *TForm1::*;
using PanelMember = ui::GroupBox *TForm1::*;
Q_DECLARE_METATYPE(Member)
Q_DECLARE_METATYPE(PanelMember)

void Panels::openAndClose_data()
{
    QTest::addColumn<PanelMember>("panel");
    QTest::addColumn<Member>("open");
    QTest::addColumn<Member>("close");

    QTest::newRow("author panel") << &TForm1::GroupBox1 << &TForm1::Button6 << &TForm1::Button7;
    QTest::newRow("rules panel") << &TForm1::GroupBox3 << &TForm1::Button9 << &TForm1::Button10;
}

void Panels::openAndClose()
{
    QFETCH(PanelMember, panel);
    QFETCH(Member, open);
    QFETCH(Member, close);
    Window w;
    ui::GroupBox &box = *(w.Form().*panel);
    ui::Button &openButton = *(w.Form().*open);
    ui::Button &closeButton = *(w.Form().*close);
    QVERIFY(!box.isVisible());
    QVERIFY(!closeButton.isVisible());

    QTest::mouseClick(&openButton, Qt::LeftButton);
    QVERIFY(box.isVisible());
    QVERIFY(closeButton.isVisible());
    QVERIFY(closeButton.isEnabled());
    QVERIFY(!openButton.isEnabled());

    QTest::mouseClick(&closeButton, Qt::LeftButton);
    QVERIFY(!box.isVisible());
    QVERIFY(!closeButton.isEnabled());
    QVERIFY(openButton.isEnabled());
    // Hidden with its panel, the close button is out of reach.
    QVERIFY(!closeButton.isVisible());
}

void Panels::allThreeSideBySide()
{
    Window w;
    QTest::mouseClick(w->Button6, Qt::LeftButton);
    QTest::mouseClick(w->Button9, Qt::LeftButton);
    QTest::mouseClick(w->Button1, Qt::LeftButton); // Start shows the difficulty panel

    const QList<ui::GroupBox *> panels {w->GroupBox3, w->GroupBox2, w->GroupBox1};
    for (qsizetype i = 0; i < panels.size(); ++i) {
        QVERIFY(panels[i]->isVisible());
        if (i > 0)
            QVERIFY(panels[i - 1]->geometry().right() < panels[i]->geometry().left());
    }
    // Closing one leaves the others.
    QTest::mouseClick(w->Button7, Qt::LeftButton);
    QVERIFY(!w->GroupBox1->isVisible());
    QVERIFY(w->GroupBox2->isVisible());
    QVERIFY(w->GroupBox3->isVisible());
}

void Panels::radioButtonTakesClickAnywhere_data()
{
    QTest::addColumn<QPoint>("at"); // in RadioButton1, 129 x 25

    QTest::newRow("on the mark") << QPoint(6, 12);
    // Right of the caption "Просто", where Qt's own radio button takes no click.
    QTest::newRow("in the middle") << QPoint(64, 12);
    QTest::newRow("bottom-right corner") << QPoint(128, 24);
}

// A player aims at the control, not at its caption: the whole rectangle checks it, as it does
// the push buttons.
void Panels::radioButtonTakesClickAnywhere()
{
    QFETCH(QPoint, at);
    Window w;
    QTest::mouseClick(w->Button1, Qt::LeftButton); // Start shows the difficulty panel
    QTest::mouseClick(w->RadioButton2, Qt::LeftButton);
    QVERIFY(!w->RadioButton1->isChecked());

    QTest::mouseClick(w->RadioButton1, Qt::LeftButton, {}, at);

    QVERIFY(w->RadioButton1->isChecked());
    QVERIFY(!w->RadioButton2->isChecked());
}

BRIXOTAL_TEST_MAIN(Panels)
#include "tst_panels.moc"
