#include "platform/Application.h"

#include "controls/Accessible.h"
#include "controls/Errors.h"
#include "controls/Icon.h"
#include "controls/Look.h"
#include "platform/Desktop.h"
#include "platform/ScreenFit.h"

#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace ui {

namespace {

    QByteArray &ProgramName()
    {
        static QByteArray name = QByteArrayLiteral("brixotal");
        return name;
    }

    // "<program>: <what>", on one line of standard error.
    void FailureLine(const QString &what)
    {
        std::fprintf(stderr, "%s: %s\n", ProgramName().constData(),
                what.simplified().toLocal8Bit().constData());
        std::fflush(stderr);
    }

    // Qt's messages while the window system is opened, kept back: if the opening fails they are
    // its cause, and otherwise they are passed on as they came.
    struct HeldMessage
    {
        QtMsgType Type;
        QByteArray Category;
        QString Text;
    };
    std::vector<HeldMessage> Held;
    QtMessageHandler PassOn = nullptr;
    bool Holding = false;

    void HoldStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type != QtFatalMsg) {
            Held.push_back({type, context.category, text});
            return;
        }
        // Qt ends here with abort(). The first message held is the cause; the rest repeat that a
        // plugin could not be loaded, and Qt's own last word goes on after its first sentence
        // with advice and a list of plugins.
        QStringList causes;
        if (!Held.empty())
            causes << Held.front().Text.trimmed();
        causes << text.section(QLatin1Char('.'), 0, 0);
        FailureLine(QStringLiteral("cannot open the window: ") + causes.join(QStringLiteral("; ")));
        std::_Exit(1);
    }

    void StopHolding()
    {
        if (!Holding)
            return;
        Holding = false;
        qInstallMessageHandler(PassOn);
        for (const HeldMessage &m : Held) {
            const QMessageLogContext context(nullptr, 0, nullptr, m.Category.constData());
            PassOn(m.Type, context, m.Text);
        }
        Held.clear();
    }

} // namespace

bool PrepareStart(int argc, char **argv)
{
    if (argc > 0)
        ProgramName() = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
    if (const std::optional<QString> missing = ChooseWindowSystem()) {
        FailureLine(QStringLiteral("cannot open the window: ") + *missing);
        return false;
    }
    PassOn = qInstallMessageHandler(HoldStartMessage);
    Holding = true;
    return true;
}

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    StopHolding(); // the window system is open
    setStyle(QStringLiteral("Windows")); // the classic look, without visual styles
    // Only a description until the fonts are loaded with the window (LoadFonts): nothing measures
    // text before then, and a control made afterwards starts out in the window font.
    setFont(Font(FontKey::W));
    setApplicationName(ApplicationTitle(applicationFilePath()));
    setDesktopFileName(QStringLiteral(BRIXOTAL_APP_ID));

    setWindowIcon(ProgramIcon());
    // Before any window: the host window is made, titled and shown before the main window, and
    // Qt keeps the first interface it gives a widget.
    InstallAccessibility();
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

Started Start(int &argc, char **argv, const QString &caption, const QRect &window)
{
    auto application = std::make_unique<Application>(argc, argv);
    const double factor = FitOnScreen(window);
    auto host = std::make_unique<HostWindow>(caption, window, factor);
    // Nothing is painted before the event loop runs, and by then the main window stands.
    host->show();
    return {std::move(application), std::move(host)};
}

QString ApplicationTitle(const QString &programPath)
{
    QString name = QFileInfo(programPath).fileName();
    const qsizetype stop = name.indexOf(QLatin1Char('.'));
    if (stop >= 0)
        name.truncate(stop);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

int Run(HostWindow &window, const std::function<std::unique_ptr<QWidget>()> &createMainWindow)
{
    try {
        window.Hold(createMainWindow());
    } catch (const std::exception &e) {
        const QString what = QString::fromUtf8(e.what());
        FailureLine(what);
        ShowErrorBox(QStringLiteral("Application Error"), what);
        return 1;
    }
    return QApplication::exec();
}

} // namespace ui
