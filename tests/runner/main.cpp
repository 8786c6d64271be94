#include <gtest/gtest.h>

#include <QCoreApplication>

// The runner needs no widgets: its tests run on a core application.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
