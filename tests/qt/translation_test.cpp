// Qt's own texts (the buttons of message boxes and dialogs) come in the
// language of the user's locale: a Chinese desktop gets Chinese buttons.
#include "platform/qt/qt_backend.h"

#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

TEST(QtTranslations, StandardButtonsSpeakTheLocalesLanguage) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    int argc = 0;
    platform::qt::QtBackend backend(argc, nullptr);
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("取消"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text().left(1), QString::fromUtf8("是"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text().left(1), QString::fromUtf8("否"));
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    std::fflush(nullptr);
    std::_Exit(result);
}
