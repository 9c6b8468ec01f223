/*
 * Turns the exception being handled into text and shows it through one replaceable box function
 * shared by the whole program.
 */
#include "controls/Errors.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace ui {

namespace {

    void ModalErrorBox(const QString &title, const QString &text)
    {
        QMessageBox::critical(QApplication::activeWindow(), title, text);
    }

    ErrorBox &CurrentBox()
    {
        // Made on first use, so static initialisation order cannot matter.
        static ErrorBox box = ModalErrorBox;
        return box;
    }

} // namespace

void SetErrorBox(ErrorBox box)
{
    // An empty function restores the modal box, so the stored one stays callable.
    CurrentBox() = box ? std::move(box) : ErrorBox(ModalErrorBox);
}

void ShowErrorBox(const QString &title, const QString &text)
{
    CurrentBox()(title, text);
}

void ReportCurrentException()
{
    QString text;
    try {
        // Rethrowing recovers the exception's type; with none being handled, this ends in
        // std::terminate.
        throw;
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Unknown exception");
    }
    // A failing report must not take the program down with it.
    try {
        ShowErrorBox(QApplication::applicationName(), text);
    } catch (...) {
        qWarning("Could not report an error: %s", qUtf8Printable(text));
    }
}

} // namespace ui
