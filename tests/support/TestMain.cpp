// The main of every test binary: a QApplication on the offscreen platform, then GoogleTest.
#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Tests that depend on the number format set their own locale; everything else sees English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "support/TestSupport.h"

namespace testsupport {

ScopedApplicationFont::ScopedApplicationFont(int pixelSize) : m_saved(QApplication::font()) {
    QFont font = m_saved;
    font.setPixelSize(pixelSize);
    QApplication::setFont(font);
}

ScopedApplicationFont::~ScopedApplicationFont() {
    QApplication::setFont(m_saved);
}

} // namespace testsupport
