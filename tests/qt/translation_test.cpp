// Qt's own texts (the buttons of message boxes and dialogs) are Chinese, as
// the rest of the programs, also on a desktop in another language.
#include "platform/qt/qt_backend.h"

#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

TEST(QtTranslations, StandardButtonsSpeakChineseWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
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
