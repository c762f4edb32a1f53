/*
 * Shows a modal message box with OK or OK and Cancel. When DRAVIK_DIALOGS is "auto" at
 * construction, it instead writes a tab-separated DIALOG line with the title and text to stderr,
 * flushes it, and answers Ok without showing anything.
 */
#include "platform/QtDialogs.h"
#include <QAbstractButton>
#include <QMessageBox>
#include <cstdio>

QtDialogs::QtDialogs() : automatic_(qEnvironmentVariable("DRAVIK_DIALOGS") == QLatin1String("auto")) {}

Dialogs::Answer QtDialogs::MsgBox(const QString& text, Buttons buttons, const QString& title) {
    if (automatic_) {
        std::fprintf(stderr, "DIALOG\t%s\t%s\n", title.toUtf8().constData(), text.toUtf8().constData());
        std::fflush(stderr);
        return Ok;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text,
                    buttons == OkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
    // The buttons speak the table's language whatever the machine's locale
    // and installed translations.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    if (buttons == OkCancel) box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    box.setDefaultButton(QMessageBox::Ok);
    // Any way of closing the box other than Cancel counts as Ok.
    return box.exec() == QMessageBox::Cancel ? Cancel : Ok;
}
