// The floor of the start-up benchmark: a minimal Qt Widgets program that
// shows a dialog ("dialog"), a dialog with one line of text ("label"), or a
// message box ("box") and waits.

#include <cstring>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "box") == 0) {
        QMessageBox::warning(nullptr, "Floor", "A message box.");
        return 0;
    }
    QDialog dialog;
    dialog.setWindowTitle("Floor");
    // Text is what makes a window load the fonts before it is shown.
    if (argc > 1 && std::strcmp(argv[1], "label") == 0)
        new QLabel("A line of text.", &dialog);
    dialog.resize(400, 300);
    dialog.show();
    return app.exec();
}
