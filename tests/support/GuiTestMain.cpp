#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QTemporaryDir>

// Widget tests run headless unless a display is asked for.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Run journals of the windows under test go to a folder of the tests' own.
    const QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    QApplication app(argc, argv);
    // The dialogs follow the desktop's font; the tests lay them out in the
    // font their templates were drawn for, so pixel positions are those.
    QFont font = QApplication::font();
    font.setPixelSize(11);
    QApplication::setFont(font);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
