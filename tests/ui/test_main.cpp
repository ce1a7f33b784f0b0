// Test entry for the window tests: GoogleTest inside a QApplication, with the captions of the
// language the editor comes up in when nothing else is chosen.
#include "ltranslation.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    fx4::i18n::EnsureInstalled();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
