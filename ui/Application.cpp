/*
 * Prepares the Qt application and carries one window from its creation to the end of the event
 * loop. An Application must exist before Run is called, since Qt allows no widget without one.
 * From then on events pass through notify, which turns an escaping exception into a report and
 * lets the loop go on.
 */
#include "Application.h"

#include "Errors.h"
#include "Icon.h"
#include "Look.h"

#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QStyle>

namespace ui {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setStyle(QStringLiteral("Windows")); // the classic look, without visual styles
    LoadFonts();
    setFont(Font(FontKey::W));
    setApplicationName(ApplicationTitle(applicationFilePath()));
    setDesktopFileName(QStringLiteral(BRIXOTAL_APP_ID));

    QIcon icon;
    for (const int size : IconSizes)
        icon.addPixmap(QPixmap::fromImage(DrawIcon(size)));
    setWindowIcon(icon);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Handlers report their own exceptions where they are wired; this catches anything else, such
    // as an exception thrown while painting.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

QString ApplicationTitle(const QString &programPath)
{
    QString name = QFileInfo(programPath).fileName();
    const qsizetype stop = name.indexOf(QLatin1Char('.'));
    // A name that starts with a full stop becomes empty, and "a.b.exe" becomes "a", too short for
    // the change of case below.
    if (stop >= 0)
        name.truncate(stop);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

int Run(const std::function<std::unique_ptr<QWidget>()> &createMainWindow)
{
    // Declared outside the try block so that the window lives until the event loop has returned.
    std::unique_ptr<QWidget> window;
    try {
        window = createMainWindow();
    } catch (const std::exception &e) {
        ShowErrorBox(QStringLiteral("Application Error"), QString::fromUtf8(e.what()));
        return 1;
    }
    window->show();
    return QApplication::exec();
}

} // namespace ui
