#include "GuiApplication.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Translations.h"

namespace {

// Messages Qt prints while the application object is made: held back, so that
// a failed start shows only the one line below.
std::vector<std::string> g_heldBack;

void HoldBackOrGiveUp(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", NO_DISPLAY_TEXT);
        std::_Exit(1);
    }
    g_heldBack.push_back(message.toStdString());
}

}  // namespace

std::unique_ptr<QApplication> StartGuiApplication(int& argc, char** argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(HoldBackOrGiveUp);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const std::string& message : g_heldBack)
        std::fprintf(stderr, "%s\n", message.c_str());
    g_heldBack.clear();
    InstallTranslations();
    return application;
}
