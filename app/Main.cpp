#include <QApplication>

#include "CVerrinApp.h"
#include "QtPrompts.h"
#include "SerialBus.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SerialBus bus;
    SystemClock clock;
    QtPrompts prompts;
    CVerrinApp theApp({bus, clock, prompts}, true);
    theApp.InitInstance();
    return 0;
}
