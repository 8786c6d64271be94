#include <gtest/gtest.h>

#include <QCoreApplication>

// The serial port needs an application object on the thread that uses it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
