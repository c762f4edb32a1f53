// The client's message boxes as a player sees them: their buttons read in
// the table's language, and the one clicked is the answer.
#include "platform/QtDialogs.h"
#include "support/ScopedEnv.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
struct Case {
    const char* name;
    Dialogs::Buttons buttons;
    QStringList words;     // the buttons' texts, in the box's order
    QString click;         // the text of the button the player clicks
    Dialogs::Answer answer;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class MessageBoxButtons : public ::testing::TestWithParam<Case> {};

TEST_P(MessageBoxButtons, ReadInChineseAndAnswerWithTheOneClicked) {
    const ScopedEnv interactive("DRAVIK_DIALOGS", std::nullopt);
    QtDialogs dialogs;
    QStringList seen;
    bool clicked = false;
    // The box is modal: it is looked at and answered from inside its own loop.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || clicked) return;
        for (QAbstractButton* button : box->buttons()) seen << button->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == GetParam().click) {
                clicked = true;
                button->click();
            }
        if (!clicked) box->done(0);
    });
    look.start(10);
    const Dialogs::Answer answer = dialogs.MsgBox(QStringLiteral("重连失败，请检查您的网络！"), GetParam().buttons,
                                                  QStringLiteral("警告"));
    seen.sort();
    QStringList expected = GetParam().words;
    expected.sort();
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(seen.join(QString()).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(answer, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfBox, MessageBoxButtons,
    ::testing::Values(Case{"OkOnly", Dialogs::OkOnly, {QStringLiteral("确定")}, QStringLiteral("确定"), Dialogs::Ok},
                      Case{"OkCancelAnsweredOk", Dialogs::OkCancel, {QStringLiteral("确定"), QStringLiteral("取消")},
                           QStringLiteral("确定"), Dialogs::Ok},
                      Case{"OkCancelAnsweredCancel", Dialogs::OkCancel,
                           {QStringLiteral("确定"), QStringLiteral("取消")}, QStringLiteral("取消"),
                           Dialogs::Cancel}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });
}  // namespace
