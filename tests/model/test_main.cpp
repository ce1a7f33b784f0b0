// Test entry for the model tests that name things: GoogleTest inside a QCoreApplication with the
// English catalogue installed.
#include "ltranslation.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    fx4::i18n::Install(fx4::i18n::LLanguage::English);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
